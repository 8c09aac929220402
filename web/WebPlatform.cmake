# The browser build (Emscripten): SDL 1.2, SDL_image, SDL_mixer, OpenGL and GLU are
# Emscripten's own JavaScript libraries, which need no linking and have no pkg-config
# files or CMake targets. The engine's folders ask for them as on Linux; this gives
# them what they ask for, so their CMakeLists stay as they are.
set(VESK_WEB_SDL_INCLUDE "${EMSCRIPTEN_SYSROOT}/include/SDL")
foreach(module sdl SDL_image SDL_mixer)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/pkgconfig/module.pc.in
                 ${CMAKE_BINARY_DIR}/web-pkgconfig/${module}.pc @ONLY)
endforeach()
set(ENV{PKG_CONFIG_LIBDIR} ${CMAKE_BINARY_DIR}/web-pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
foreach(target GL GLU)
  add_library(OpenGL::${target} INTERFACE IMPORTED GLOBAL)
endforeach()
