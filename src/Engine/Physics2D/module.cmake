# 2D physics on Box2D 2.4. The desktop takes Debian's library; the phone build compiles the same version from source
# and provides it as the target `box2d`. Box2D's headers stay inside this folder's .cpp files.
file(GLOB physics2d_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
target_sources(Engine PRIVATE ${physics2d_sources})
if(DUOMINO_WEB)
    target_link_libraries(Engine PRIVATE box2d)
else()
    pkg_check_modules(BOX2D REQUIRED IMPORTED_TARGET GLOBAL box2d>=2.4.1)
    target_link_libraries(Engine PRIVATE PkgConfig::BOX2D)
endif()
