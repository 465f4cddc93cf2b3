# The phone build's libraries, for Emscripten. Debian ships its libraries for the desktop only, so:
# - every object, ours or a library's, is built with threads and JavaScript-based exceptions (wasm objects with and
#   without shared memory cannot be linked together, and -fwasm-exceptions skips a catch inside a coroutine);
# - the header-only libraries come from Debian's include folder through a folder of links (adding /usr/include itself
#   would put glibc's headers before Emscripten's C library), and fmt is used header-only;
# - the libraries with sources to compile (Box2D, Bullet, and GoogleTest for the tests) are fetched by tools/web-build into
#   build/web/deps/src and built here;
# - find_package() finds all of them as it does on the desktop, with the same target names.

set(DUOMINO_WEB_DEPS ${CMAKE_BINARY_DIR}/deps)

# Sets OUT to SUBDIR of PACKAGE's fetched source, and stops when its file PROBE is not there.
function(duomino_web_source out package subdir probe)
    set(dir ${DUOMINO_WEB_DEPS}/src/${package}/${subdir})
    if(NOT EXISTS ${dir}/${probe})
        message(FATAL_ERROR "${package}'s source is not in ${dir}: build the phone version with tools/web-build")
    endif()
    set(${out} ${dir} PARENT_SCOPE)
endfunction()

string(APPEND CMAKE_C_FLAGS " -pthread")
string(APPEND CMAKE_CXX_FLAGS " -pthread -fexceptions")
string(APPEND CMAKE_EXE_LINKER_FLAGS " -pthread -fexceptions")
# Its clang keeps coroutines in <experimental/coroutine> and warns at every co_await that they will move. No awaiter
# may hand control straight to another coroutine (await_suspend returning a handle): that needs WebAssembly tail
# calls, which older phones lack, so the engine's routines resume each other from their scheduler instead.
string(APPEND CMAKE_CXX_FLAGS " -Wno-deprecated-experimental-coroutine")
# No precompiled header here: CMake hands Emscripten's clang the header behind -Xclang with its absolute path, which
# ccache cannot make relative, and clang writes absolute paths into the header it builds, so in a clone in another
# folder every object that used it missed the compiler cache. Without it a cold build compiles about a third longer,
# and a clone in another folder finds every object in the cache.
set(CMAKE_DISABLE_PRECOMPILE_HEADERS ON)

# Header-only libraries: the Debian include folder each lives in, by the name it is included as.
set(web_include ${DUOMINO_WEB_DEPS}/include)
file(MAKE_DIRECTORY ${web_include})
foreach(folder fmt nlohmann glm stb)
    if(NOT EXISTS /usr/include/${folder})
        message(FATAL_ERROR "/usr/include/${folder} is missing: run tools/setup")
    endif()
    if(NOT IS_SYMLINK ${web_include}/${folder})
        file(CREATE_LINK /usr/include/${folder} ${web_include}/${folder} SYMBOLIC)
    endif()
endforeach()
target_include_directories(duomino_options SYSTEM INTERFACE ${web_include})

# The version a package has on the desktop, from its Debian config file (`pattern` globbed, as the folder names the
# machine's architecture), so both builds accept the same requests.
function(duomino_web_desktop_version out pattern)
    file(GLOB file ${pattern})
    if(NOT file)
        message(FATAL_ERROR "${pattern} is missing: run tools/setup")
    endif()
    list(GET file 0 file)
    file(STRINGS ${file} line REGEX "set\\(PACKAGE_VERSION \"")
    string(REGEX REPLACE ".*PACKAGE_VERSION \"([^\"]+)\".*" "\\1" version "${line}")
    set(${out} ${version} PARENT_SCOPE)
endfunction()

# duomino_web_package(NAME VERSION BODY): a config file for find_package(NAME), whose BODY defines its targets.
include(CMakePackageConfigHelpers)
function(duomino_web_package name version body)
    set(dir ${DUOMINO_WEB_DEPS}/cmake/${name})
    file(CONFIGURE OUTPUT ${dir}/${name}Config.cmake CONTENT "${body}\n" @ONLY)
    write_basic_package_version_file(${dir}/${name}ConfigVersion.cmake VERSION ${version}
                                     COMPATIBILITY SameMajorVersion ARCH_INDEPENDENT)
    set(${name}_DIR ${dir} CACHE PATH "The phone build's ${name}" FORCE)
endfunction()

duomino_web_desktop_version(fmt_version /usr/lib/*/cmake/fmt/fmt-config-version.cmake)
duomino_web_package(fmt ${fmt_version} [[
if(NOT TARGET fmt::fmt-header-only)
    add_library(fmt::fmt-header-only INTERFACE IMPORTED)
    set_target_properties(fmt::fmt-header-only PROPERTIES INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY=1
                          INTERFACE_INCLUDE_DIRECTORIES @web_include@)
    add_library(fmt::fmt INTERFACE IMPORTED)
    set_target_properties(fmt::fmt PROPERTIES INTERFACE_LINK_LIBRARIES fmt::fmt-header-only)
endif()]])

duomino_web_desktop_version(json_version /usr/share/cmake/nlohmann_json/nlohmann_jsonConfigVersion.cmake)
duomino_web_package(nlohmann_json ${json_version} [[
if(NOT TARGET nlohmann_json::nlohmann_json)
    add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
    set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES @web_include@)
endif()]])

duomino_web_desktop_version(glm_version /usr/share/cmake/glm/glmConfigVersion.cmake)
duomino_web_package(glm ${glm_version} [[
if(NOT TARGET glm::glm)
    add_library(glm::glm INTERFACE IMPORTED)
    set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES @web_include@)
endif()]])

# Libraries built from their Debian source package, fetched by tools/web/fetch-sources.
set(web_box2d ${DUOMINO_WEB_DEPS}/src/box2d)
if(NOT EXISTS ${web_box2d}/.fetched)
    message(FATAL_ERROR "Box2D's source is not in ${web_box2d}: build the phone version with tools/web-build")
endif()
set(BOX2D_BUILD_UNIT_TESTS OFF CACHE BOOL "" FORCE)
set(BOX2D_BUILD_TESTBED OFF CACHE BOOL "" FORCE)
set(BOX2D_BUILD_DOCS OFF CACHE BOOL "" FORCE)
set(BUILD_SHARED_LIBS OFF CACHE BOOL "" FORCE)
add_subdirectory(${web_box2d} ${DUOMINO_WEB_DEPS}/build/box2d SYSTEM)
add_library(box2d::box2d ALIAS box2d)
file(STRINGS ${web_box2d}/CMakeLists.txt box2d_project REGEX "^project\\(box2d VERSION")
string(REGEX REPLACE ".*VERSION ([0-9.]+).*" "\\1" box2d_version "${box2d_project}")
duomino_web_package(box2d ${box2d_version} "# box2d::box2d is built from source by cmake/Web.cmake.")


# Bullet, from its three unity sources (the collision, the dynamics and the maths it needs), in single precision as
# Debian's desktop library is.
set(web_bullet ${DUOMINO_WEB_DEPS}/src/bullet)
if(NOT EXISTS ${web_bullet}/.fetched)
    message(FATAL_ERROR "Bullet's source is not in ${web_bullet}: build the phone version with tools/web-build")
endif()
add_library(bullet STATIC ${web_bullet}/src/btLinearMathAll.cpp ${web_bullet}/src/btBulletCollisionAll.cpp
                          ${web_bullet}/src/btBulletDynamicsAll.cpp)
target_include_directories(bullet SYSTEM PUBLIC ${web_bullet}/src)
target_compile_options(bullet PRIVATE -w)

# GoogleTest, so that the tests also run on the phone's toolchain (under Node.js; see duomino_test).
set(web_googletest ${DUOMINO_WEB_DEPS}/src/googletest)
if(NOT EXISTS ${web_googletest}/.fetched)
    message(FATAL_ERROR "GoogleTest's source is not in ${web_googletest}: build the phone version with tools/web-build")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${web_googletest} ${DUOMINO_WEB_DEPS}/build/googletest EXCLUDE_FROM_ALL SYSTEM)
file(STRINGS ${web_googletest}/CMakeLists.txt gtest_line REGEX "set\\(GOOGLETEST_VERSION")
string(REGEX REPLACE ".*VERSION ([0-9.]+).*" "\\1" gtest_version "${gtest_line}")
duomino_web_package(GTest ${gtest_version} "# GTest::gtest and the rest are built from source by cmake/Web.cmake.")

# duomino_web_test(NAME): a test program for Node.js, with threads as on the phone and the files of this machine.
# Linked with light optimisation: -O3's whole-program passes take seconds per test and find nothing a test needs.
function(duomino_web_test name)
    set(prelude ${CMAKE_SOURCE_DIR}/tools/web/node-test.js)
    target_link_options(${name} PRIVATE -O1 -sENVIRONMENT=node -sEXIT_RUNTIME=1 -sNODERAWFS=1 -sPTHREAD_POOL_SIZE=8
                        -sALLOW_MEMORY_GROWTH=1 -Wno-pthreads-mem-growth --pre-js ${prelude})
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${prelude})
endfunction()

# duomino_web_test_runs(NAME SHARDS EXCLUDE PROPERTIES): the CTest entries of a test program under Node.js, all its
# cases in one process (NAME), or in SHARDS processes (NAME.Shard1 and on) that split them between them; EXCLUDE
# lists the GoogleTest patterns of the cases left out.
function(duomino_web_test_runs name shards exclude properties)
    set(filter)
    if(exclude)
        list(JOIN exclude ":" patterns)
        set(filter --gtest_filter=-${patterns})
    endif()
    if(NOT shards OR shards LESS 2)
        add_test(NAME ${name} COMMAND ${name} ${filter})
        set_tests_properties(${name} PROPERTIES ${properties})
        return()
    endif()
    math(EXPR last "${shards} - 1")
    foreach(index RANGE ${last})
        math(EXPR number "${index} + 1")
        add_test(NAME ${name}.Shard${number} COMMAND ${name} ${filter})
        set_tests_properties(${name}.Shard${number} PROPERTIES ${properties})
        set_property(TEST ${name}.Shard${number} APPEND PROPERTY ENVIRONMENT GTEST_TOTAL_SHARDS=${shards}
                     GTEST_SHARD_INDEX=${index})
    endforeach()
endfunction()
