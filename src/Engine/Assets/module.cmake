# Asset loading: our sources, stb_image (header-only, from the system's stb) for PNG, and libwebp's decoder for the
# pages the sets ship as WebP: Debian's library on the desktop; on the phone its source, fetched by the phone build
# (the Debian source package libwebp, under ${DUOMINO_WEB_DEPS}/src/libwebp), of which the decoder is compiled here.
file(GLOB assets_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
target_sources(Engine PRIVATE ${assets_sources})
# The web toolchain does not search the system's headers, so the stb folder is named on its own.
find_path(DUOMINO_STB_DIR stb_image.h PATHS /usr/include/stb NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
target_include_directories(Engine SYSTEM PRIVATE ${DUOMINO_STB_DIR})
function(duomino_web_build_webp)
    duomino_web_source(webp_source libwebp src webp/decode.h)
    # The decoder only: what the encoder alone needs is left out.
    file(GLOB webp_decoder ${webp_source}/dec/*.c ${webp_source}/dsp/*.c ${webp_source}/utils/*.c)
    list(FILTER webp_decoder EXCLUDE REGEX "/(dsp/(enc|cost|ssim|lossless_enc)[^/]*|utils/(bit_writer|huffman_encode|quant_levels)_utils)\\.c$")
    add_library(duomino_webp STATIC ${webp_decoder})
    target_compile_options(duomino_webp PRIVATE -pthread -w)
    # Included as <webp/decode.h>, as Debian installs it; its own sources include "src/...".
    target_include_directories(duomino_webp SYSTEM PUBLIC ${webp_source})
    target_include_directories(duomino_webp PRIVATE ${webp_source}/..)
endfunction()
duomino_system_library(Engine webp libwebp duomino_web_build_webp)
