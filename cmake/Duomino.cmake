# Shared build settings: warnings as errors, sanitizers, the fast linker, and the helpers that declare our targets.

add_library(duomino_options INTERFACE)
target_compile_options(duomino_options INTERFACE
    -Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-unused-parameter)
target_include_directories(duomino_options INTERFACE ${CMAKE_SOURCE_DIR}/src)
# GCC 12's optimiser reports overlaps and overflows inside its own std::string code that cannot happen (GCC bugs
# 105329, 105651); at -O3 they would fail the release build on correct code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(duomino_options INTERFACE -Wno-restrict -Wno-stringop-overflow -Wno-array-bounds)
endif()

if(DUOMINO_WEB)
    include(Web)
else()
    find_program(MOLD_LINKER mold)
    if(MOLD_LINKER)
        target_link_options(duomino_options INTERFACE -fuse-ld=mold)
    endif()
endif()

# Under the sanitizers, line tables are all a report needs; full debug information would make every one of the forty
# binaries that link the whole app close to half a gigabyte.
if(DUOMINO_SANITIZE)
    target_compile_options(duomino_options INTERFACE -g1)
    # With debug information the compiler cache keys an object by its build folder, which the paths in it name; mapped
    # to the checkout's own, they are the same in every clone, so a clone in another folder hits the cache (CI's does).
    target_compile_options(duomino_options INTERFACE -ffile-prefix-map=${CMAKE_SOURCE_DIR}=.)
endif()
if(DUOMINO_SANITIZE STREQUAL "address")
    target_compile_options(duomino_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=undefined
                                                     -fno-omit-frame-pointer)
    target_link_options(duomino_options INTERFACE -fsanitize=address,undefined)
elseif(DUOMINO_SANITIZE STREQUAL "thread")
    target_compile_options(duomino_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(duomino_options INTERFACE -fsanitize=thread)
endif()

# duomino_library(NAME SOURCES... [DEPS ...] [PCH])
function(duomino_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PUBLIC_DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_link_libraries(${name} PUBLIC duomino_options ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_DEPS})
endfunction()

# duomino_system_library(TARGET NAME MODULE WEB_BUILD): links TARGET privately with a library that the desktop takes
# from the system through pkg-config (MODULE) and the phone build compiles from its fetched source: the function
# WEB_BUILD defines it there as the static library duomino_NAME, once for the whole build.
function(duomino_system_library target name module web_build)
    if(DUOMINO_WEB)
        if(NOT TARGET duomino_${name})
            cmake_language(CALL ${web_build})
        endif()
        target_link_libraries(${target} PRIVATE duomino_${name})
    else()
        string(TOUPPER ${name} prefix)
        pkg_check_modules(${prefix} REQUIRED IMPORTED_TARGET ${module})
        target_link_libraries(${target} PRIVATE PkgConfig::${prefix})
    endif()
endfunction()

# duomino_test(NAME SOURCES... DEPS ... [LABELS ...] [DESKTOP_ONLY] [WEB_SHARDS n]
#              [WEB_EXCLUDE pattern ...] [NO_LEAK_CHECK])
# On the desktop every test binary is one CTest entry per GoogleTest case, so failures name themselves. The phone build
# runs them too, under Node.js, but for DESKTOP_ONLY ones (those that need a desktop library such as EGL or SDL): there
# a process costs the start of Node.js and of the whole program, so a binary runs all its cases in one process, split
# into WEB_SHARDS processes (GoogleTest's sharding) when it is long; WEB_EXCLUDE names the cases (GoogleTest patterns)
# that need a desktop system the phone does not have (flock, fork). So a case sets up and tears down what it needs
# rather than trust a fresh process.
# Every test binary joins the target duomino-tests, and those LABELS threads also duomino-threaded-tests: the trees of
# the sanitizers build those alone (CMakePresets.json). NO_LEAK_CHECK runs a binary's cases under AddressSanitizer
# without its leak checker, where a system library crashes the checker itself (the reason stands beside the call).
function(duomino_test name)
    cmake_parse_arguments(ARG "DESKTOP_ONLY;NO_LEAK_CHECK" "WEB_SHARDS" "SOURCES;DEPS;LABELS;WEB_EXCLUDE" ${ARGN})
    if(DUOMINO_WEB AND ARG_DESKTOP_ONLY)
        return()
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE duomino_options ${ARG_DEPS} GTest::gtest GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests) # the tests' own helpers, tests/Support
    set_property(GLOBAL APPEND PROPERTY DUOMINO_TEST_TARGETS ${name})
    if("threads" IN_LIST ARG_LABELS)
        set_property(GLOBAL APPEND PROPERTY DUOMINO_THREADED_TEST_TARGETS ${name})
    endif()
    set(properties ENVIRONMENT "DUOMINO_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
    if(ARG_LABELS)
        list(APPEND properties LABELS "${ARG_LABELS}")
    endif()
    if(ARG_NO_LEAK_CHECK)
        list(APPEND properties ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::detect_leaks=0")
    endif()
    if(DUOMINO_WEB)
        duomino_web_test(${name})
        duomino_web_test_runs(${name} "${ARG_WEB_SHARDS}" "${ARG_WEB_EXCLUDE}" "${properties}")
        return()
    endif()
    include(GoogleTest)
    # Names without the printed parameter: a parameterised case is named by its name generator (or index) alone. Some
    # binaries start the app to list their cases (one per game in the catalog), which under a sanitizer on a loaded
    # machine takes far longer than CMake's default of 5 s.
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 300 NO_PRETTY_VALUES
                         PROPERTIES ${properties})
endfunction()

# duomino_game(NAME SOURCES ... [DEPS ...]): a game's library. It links the shell and the games' shared skeleton
# (Games/Shared) and joins the catalog's targets.
function(duomino_game name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    duomino_library(${name} SOURCES ${ARG_SOURCES} PUBLIC_DEPS AppShell GameContract GameParts ${ARG_DEPS})
    target_precompile_headers(${name} REUSE_FROM Engine)
    set_property(GLOBAL APPEND PROPERTY DUOMINO_GAME_TARGETS ${name})
endfunction()

# duomino_flow_test(NAME SOURCES ... [DEPS ...]): tests that run the whole real app through the headless driver
# (Platform/Headless/Driver.hpp), one fresh app per test case. Desktop only; they run under the sanitizers in CI.
function(duomino_flow_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    duomino_test(${name} SOURCES ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/tests/Platform/AssetRoot.cpp
                 DEPS DuominoDriver ${ARG_DEPS} LABELS flow DESKTOP_ONLY)
    if(TARGET ${name})
        add_dependencies(${name} duomino_assets_all)
        target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    endif()
endfunction()
