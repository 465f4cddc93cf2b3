# Text: glyphs from stb_truetype (header only, compiled here) into distance-field pages.
file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
target_sources(Engine PRIVATE ${text_sources})
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/Font.cpp PROPERTIES COMPILE_OPTIONS "-isystem;/usr/include/stb")
