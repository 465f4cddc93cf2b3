# The driver's surfaceless GL context and its screenshots: the library HeadlessGl, which the headless host and the
# renderer's pixel tests link. Not part of the phone build, which has no EGL.
if(NOT DUOMINO_WEB)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
    duomino_library(HeadlessGl SOURCES ${CMAKE_CURRENT_LIST_DIR}/GlContext.cpp ${CMAKE_CURRENT_LIST_DIR}/GlPng.cpp
                    PUBLIC_DEPS Engine PkgConfig::EGL)
    target_include_directories(HeadlessGl SYSTEM PRIVATE /usr/include/stb)
endif()
