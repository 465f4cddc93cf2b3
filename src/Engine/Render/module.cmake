# The renderer: OpenGL ES 3.0 on the desktop and in the driver, WebGL 2 through Emscripten on the phone.
file(GLOB_RECURSE render_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
target_sources(Engine PRIVATE ${render_sources})
if(DUOMINO_WEB)
    target_link_options(Engine PUBLIC "SHELL:-s MIN_WEBGL_VERSION=2" "SHELL:-s MAX_WEBGL_VERSION=2")
else()
    pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET glesv2)
    target_link_libraries(Engine PUBLIC PkgConfig::GLESV2)
endif()
