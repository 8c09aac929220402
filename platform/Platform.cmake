# The platform seam: platform/*.h declare what differs between the systems the engine
# runs on; this picks the one implementation of each for the system being built, so
# that no engine folder needs to ask which system it is on. Desktop POSIX (Linux) and
# Windows share the desktop's SDL and OpenGL pieces; the browser's live in web/.
if(EMSCRIPTEN)
  set(VESK_PLATFORM browser)
elseif(WIN32)
  set(VESK_PLATFORM windows)
else()
  set(VESK_PLATFORM posix)
endif()

set(platform ${CMAKE_CURRENT_LIST_DIR})
set(web ${CMAKE_SOURCE_DIR}/web)

# Files and the console: no SDL or GL, so the script reader and the 3DS loader can use
# it. The browser's file system is Emscripten's POSIX one.
if(VESK_PLATFORM STREQUAL windows)
  set(platform_system ${platform}/windows)
else()
  set(platform_system ${platform}/posix)
endif()
add_library(vesk_platform_files STATIC ${platform_system}/RegularFile.cpp)

# The pieces that know SDL and GL, each built into the layer that uses it.
if(VESK_PLATFORM STREQUAL browser)
  set(VESK_PLATFORM_RESOURCES ${web}/PictureFile.cpp ${web}/GlDifferences.cpp)
  set(VESK_PLATFORM_OBJECTS ${web}/SphereMapCoordinates.cpp)
  set(VESK_PLATFORM_APP ${web}/MusicStart.cpp ${web}/WebMusic.cpp)
else()
  set(VESK_PLATFORM_RESOURCES ${platform}/desktop/PictureFile.cpp
      ${platform}/desktop/SurfaceUpload.cpp ${platform}/desktop/GlDifferences.cpp)
  set(VESK_PLATFORM_OBJECTS ${platform}/desktop/SphereMapCoordinates.cpp)
  set(VESK_PLATFORM_APP ${platform}/desktop/MusicStart.cpp)
endif()
list(APPEND VESK_PLATFORM_APP ${platform_system}/ParentConsole.cpp)
