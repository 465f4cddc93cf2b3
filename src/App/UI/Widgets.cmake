# AppWidgets: the shell's shared widgets, its input widgets and the recycling list. They need no match flow.
file(GLOB app_widget_sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_LIST_DIR}/Widgets/*.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Input/*.cpp)
duomino_library(AppWidgets SOURCES ${app_widget_sources} PUBLIC_DEPS Engine Systems)
target_precompile_headers(AppWidgets REUSE_FROM Engine)
