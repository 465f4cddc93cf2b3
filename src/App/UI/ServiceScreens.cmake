# The screens of the outside services (house ads, the consent form, the share notice) and the development save-file
# selection scene. The app's host links AppServiceScreens and hands MakePresenters() to the local stand-ins.
file(GLOB_RECURSE service_screen_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/ServiceOverlay/*.cpp
     ${CMAKE_CURRENT_LIST_DIR}/HouseAds/*.cpp ${CMAKE_CURRENT_LIST_DIR}/Consent/*.cpp
     ${CMAKE_CURRENT_LIST_DIR}/SaveFiles/*.cpp)
duomino_library(AppServiceScreens SOURCES ${service_screen_sources} PUBLIC_DEPS Services)
target_precompile_headers(AppServiceScreens REUSE_FROM Engine)
