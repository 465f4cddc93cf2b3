# 3D physics on Bullet 3. The desktop takes Debian's library; the phone build compiles the same version from source
# and provides it as the target `bullet`. Bullet's headers stay inside this folder's .cpp files and World3D.hpp.
file(GLOB physics3d_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
target_sources(Engine PRIVATE ${physics3d_sources})
if(DUOMINO_WEB)
    target_link_libraries(Engine PRIVATE bullet)
else()
    pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET GLOBAL bullet>=3.0)
    target_link_libraries(Engine PRIVATE PkgConfig::BULLET)
endif()
