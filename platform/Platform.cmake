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

# Files: no SDL or GL, so the script reader and the 3DS loader can use them. A file read
# whole (WholeFile) is the same on every system. The browser's file system is
# Emscripten's POSIX one.
if(VESK_PLATFORM STREQUAL windows)
  set(platform_system ${platform}/windows)
else()
  set(platform_system ${platform}/posix)
endif()
add_library(vesk_platform_files STATIC ${platform_system}/RegularFile.cpp
  ${platform}/WholeFile.cpp)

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
list(APPEND VESK_PLATFORM_APP ${platform_system}/ParentConsole.cpp
  ${platform_system}/DiagnosticsBox.cpp ${platform_system}/ShowFolderChoice.cpp)
# Whether there is a desktop to open a window on: X11 asks its environment; Windows and
# the browser always have theirs.
if(VESK_PLATFORM STREQUAL browser)
  list(APPEND VESK_PLATFORM_APP ${web}/DesktopDisplay.cpp)
else()
  list(APPEND VESK_PLATFORM_APP ${platform_system}/DesktopDisplay.cpp)
endif()

# The web page's picture decoder, Debian's stb_image (libstb-dev): built into the
# browser's engine, and natively for the release's check that the page can read every
# picture of a show (tools/web-picture-check).
find_path(VESK_STB_INCLUDE_DIR stb_image.h PATHS /usr/include/stb NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH)
if(VESK_STB_INCLUDE_DIR)
  add_library(vesk_web_pictures STATIC ${web}/StbPicture.cpp ${web}/StbImage.cpp)
  target_include_directories(vesk_web_pictures SYSTEM PRIVATE ${VESK_STB_INCLUDE_DIR})
  target_link_libraries(vesk_web_pictures PRIVATE vesk_platform_files)
  # stb_image is Debian's, warnings and all.
  set_source_files_properties(${web}/StbImage.cpp PROPERTIES COMPILE_OPTIONS -w)
elseif(VESK_PLATFORM STREQUAL browser)
  message(FATAL_ERROR "The browser build decodes pictures with stb_image: install libstb-dev")
endif()
if(VESK_PLATFORM STREQUAL browser)
  set(VESK_PLATFORM_RESOURCES_LIBS vesk_web_pictures)
endif()
