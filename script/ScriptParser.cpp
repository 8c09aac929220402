#include "script/ScriptParser.h"

ScriptParser::ScriptParser(ScriptHost& host) : host(host) {}
ScriptParser::~ScriptParser() = default;

bool ScriptParser::readHeaderBlock() { return false; }
bool ScriptParser::readResourcesBlock() { return false; }
bool ScriptParser::readObjectsBlock() { return false; }
bool ScriptParser::readScriptBlock() { return false; }
