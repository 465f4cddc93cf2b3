# The asset pipeline as part of the build. duomino_assets(NAME SOURCE_DIR dir [SCALE px_per_unit] [SCOPE dir]) turns a
# folder of SVGs, icon and font lists and sound recipes into ${CMAKE_BINARY_DIR}/assets/NAME/ (see
# tools/assets/build.mjs and its README), and duomino_assets_all builds every set; programs depend on it. SCOPE is the source folder
# whose Sprite("..."), Sound("..."), Font("...") and Data("...") names may come from this set (the asset folder's parent by default); the name
# check test reads it.

find_program(DUOMINO_NODE NAMES node nodejs REQUIRED)
find_program(DUOMINO_SOX sox REQUIRED)

# Pixels per unit of every set's sprites, times their own scale. The phone draws the 1080-unit canvas at the screen's
# own pixels, 1082 to 1170 wide on a phone of 2.625 to 3 pixels a point, so it rasterises at 1 like the desktop; its
# soft pictures (data-lowres) take fewer pixels there all the same (DUOMINO_ASSET_LOWRES).
set(DUOMINO_ASSET_RESOLUTION 1 CACHE STRING "Pixels per unit of the asset sets' sprites, times their own scale")
option(DUOMINO_ASSET_LOWRES "Soft pictures (data-lowres) take fewer pixels, as for the phone" OFF)
set(DUOMINO_ASSET_TOOLS ${CMAKE_SOURCE_DIR}/tools/assets)
set(DUOMINO_ASSETS_DIR ${CMAKE_BINARY_DIR}/assets)
# Rasters, pages and clips are cached by content beside the sources, so every build folder shares the work.
set(DUOMINO_ASSET_CACHE ${CMAKE_SOURCE_DIR}/.cache/assets)

if(NOT EXISTS ${DUOMINO_ASSET_TOOLS}/node_modules/@resvg/resvg-js)
    message(FATAL_ERROR "The asset pipeline's npm packages are missing: run tools/setup")
endif()

file(GLOB DUOMINO_ASSET_SCRIPTS CONFIGURE_DEPENDS ${DUOMINO_ASSET_TOOLS}/*.mjs ${DUOMINO_ASSET_TOOLS}/lib/*.mjs)

if(NOT TARGET duomino_assets_all)
    add_custom_target(duomino_assets_all ALL)
endif()

function(duomino_assets name)
    cmake_parse_arguments(ARG "" "SOURCE_DIR;SCALE;SCOPE" "" ${ARGN})
    if(NOT ARG_SOURCE_DIR)
        message(FATAL_ERROR "duomino_assets(${name}) needs SOURCE_DIR")
    endif()
    get_filename_component(source ${ARG_SOURCE_DIR} ABSOLUTE)
    if(NOT ARG_SCALE)
        set(ARG_SCALE 1)
    endif()
    if(NOT ARG_SCOPE)
        get_filename_component(ARG_SCOPE ${source} DIRECTORY)
    endif()
    set(out ${DUOMINO_ASSETS_DIR}/${name})
    # A game's thumbnail is drawn from the HomeThumbnails set (below), so its own set leaves it out.
    set(thumbnails)
    if(source MATCHES "^${CMAKE_SOURCE_DIR}/src/App/Games/[^/]+/(Assets|HomeAssets)$")
        set(thumbnails --thumbnails-elsewhere)
    endif()
    file(GLOB_RECURSE inputs CONFIGURE_DEPENDS
        ${source}/*.svg ${source}/*.json ${source}/icons.txt ${source}/fonts.txt ${source}/data/*)
    # The folder's listing is an input too: a file that goes changes no remaining file's time, so without it the set
    # would keep what was removed. The glob above re-runs the configuration when the listing changes, and the listing
    # file is written only then.
    set(listing ${CMAKE_BINARY_DIR}/asset-listings/${name}.txt)
    list(JOIN inputs "\n" listing_text)
    file(CONFIGURE OUTPUT ${listing} CONTENT "${listing_text}\n" @ONLY)
    set(lowres)
    if(DUOMINO_ASSET_LOWRES)
        set(lowres --lowres)
    endif()
    add_custom_command(
        OUTPUT ${out}/manifest.json
        COMMAND ${DUOMINO_NODE} ${DUOMINO_ASSET_TOOLS}/build.mjs --name ${name} --source ${source} --out ${out}
                --cache ${DUOMINO_ASSET_CACHE} --scale ${ARG_SCALE} --resolution ${DUOMINO_ASSET_RESOLUTION}
                --text-fonts ${CMAKE_SOURCE_DIR}/src/App/Assets ${thumbnails} ${lowres}
        DEPENDS ${inputs} ${listing} ${DUOMINO_ASSET_SCRIPTS} ${DUOMINO_ASSET_TOOLS}/package-lock.json
        COMMENT "Assets: ${name}"
        VERBATIM)
    add_custom_target(duomino_assets_${name} DEPENDS ${out}/manifest.json)
    add_dependencies(duomino_assets_all duomino_assets_${name})
    set_property(GLOBAL APPEND PROPERTY DUOMINO_ASSET_SETS "${out}/manifest.json=${ARG_SCOPE}")
endfunction()

# The shared set: the theme's art, the shell's pictures, fonts and common sounds. Its names may be used anywhere.
duomino_assets(shared SOURCE_DIR ${CMAKE_SOURCE_DIR}/src/App/Assets SCOPE ${CMAKE_SOURCE_DIR}/src)

# The programs depend on every set, whoever declares them: checked once the whole tree is configured.
function(duomino_assets_for_programs)
    foreach(program duomino duomino-drive duomino-bench)
        if(TARGET ${program})
            add_dependencies(${program} duomino_assets_all)
        endif()
    endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL duomino_assets_for_programs)

# The home list's thumbnails gathered from every game into one set, HomeThumbnails: the list then draws them from one
# page, and the games' own home sets (slides, swatches, skins) take no graphics memory until a game's home shows them.
# A thumbnail is only here: every screen that shows one draws it from this set, which stays loaded.
# A game's thumbnail is the SVG under its Assets/ or HomeAssets/ whose name holds "Thumb" or "thumb"; the copies are made at
# configuration, so a new thumbnail is taken in as any new asset file is.
function(duomino_home_thumbnails)
    set(folder ${CMAKE_BINARY_DIR}/home-thumbnails)
    file(GLOB thumbnails CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/App/Games/*/Assets/*[Tt]humb*.svg
         ${CMAKE_SOURCE_DIR}/src/App/Games/*/HomeAssets/*[Tt]humb*.svg)
    set(names)
    foreach(thumbnail ${thumbnails})
        get_filename_component(name ${thumbnail} NAME)
        list(APPEND names ${name})
        configure_file(${thumbnail} ${folder}/${name} COPYONLY)
    endforeach()
    # A copy whose thumbnail went goes too.
    file(GLOB copies ${folder}/*.svg)
    foreach(copy ${copies})
        get_filename_component(name ${copy} NAME)
        if(NOT name IN_LIST names)
            file(REMOVE ${copy})
        endif()
    endforeach()
    # A project without games (the asset tests' own) has no thumbnails and so no such set.
    if(names)
        duomino_assets(HomeThumbnails SOURCE_DIR ${folder} SCOPE ${CMAKE_SOURCE_DIR}/src/App/Home)
    endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL duomino_home_thumbnails)
