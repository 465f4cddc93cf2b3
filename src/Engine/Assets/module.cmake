# Asset loading: our sources, and stb_image (header-only, from the system's stb) to decode atlas pages.
file(GLOB assets_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
target_sources(Engine PRIVATE ${assets_sources})
# The web toolchain does not search the system's headers, so the stb folder is named on its own.
find_path(DUOMINO_STB_DIR stb_image.h PATHS /usr/include/stb NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
target_include_directories(Engine SYSTEM PRIVATE ${DUOMINO_STB_DIR})
