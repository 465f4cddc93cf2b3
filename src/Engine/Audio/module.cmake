# Sound: OpenAL from Debian on the desktop, Emscripten's built-in OpenAL on the web.
target_sources(Engine PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Audio.cpp)
if(DUOMINO_WEB)
    target_link_options(Engine PUBLIC -lopenal)
else()
    find_package(OpenAL REQUIRED)
    target_include_directories(Engine PRIVATE ${OPENAL_INCLUDE_DIR})
    target_link_libraries(Engine PUBLIC ${OPENAL_LIBRARY})
endif()
