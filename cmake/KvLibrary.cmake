# kv_library(NAME DIR [DEPS ...] [APART REGEX])
# Builds the folder DIR into the static library NAME from its plain C++ sources, and its
# Qt-Widgets side (*_view.cpp, *_qt.cpp, *.ui) into NAME_view. A folder with no sources
# yet becomes an interface library, so the layers above still link. Files whose names
# match APART are left to a library of their own (kv_apart_library).
function(kv_library name dir)
    cmake_parse_arguments(ARG "" "APART" "DEPS" ${ARGN})
    set(abs ${CMAKE_SOURCE_DIR}/${dir})
    file(GLOB all_sources CONFIGURE_DEPENDS ${abs}/*.cpp)
    file(GLOB ui_forms CONFIGURE_DEPENDS ${abs}/*.ui)
    file(GLOB headers CONFIGURE_DEPENDS ${abs}/*.h)
    if(ARG_APART)
        list(FILTER all_sources EXCLUDE REGEX "/${ARG_APART}[^/]*$")
        list(FILTER headers EXCLUDE REGEX "/${ARG_APART}[^/]*$")
    endif()
    set(core_sources "")
    set(view_sources "")
    foreach(src IN LISTS all_sources)
        if(src MATCHES "_(view|qt)\\.cpp$")
            list(APPEND view_sources ${src})
        else()
            list(APPEND core_sources ${src})
        endif()
    endforeach()

    if(core_sources)
        add_library(${name} STATIC ${core_sources} ${headers})
        target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
        target_link_libraries(${name} PUBLIC ${ARG_DEPS})
        # The core may use QtCore (files, settings, strings) but never Qt Widgets.
        target_link_libraries(${name} PUBLIC Qt6::Core)
        set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF)
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
        target_link_libraries(${name} INTERFACE ${ARG_DEPS} Qt6::Core)
    endif()

    set(view_deps "")
    foreach(dep IN LISTS ARG_DEPS)
        if(TARGET ${dep}_view)
            list(APPEND view_deps ${dep}_view)
        endif()
    endforeach()
    if(view_sources OR ui_forms)
        add_library(${name}_view STATIC ${view_sources} ${ui_forms})
        target_include_directories(${name}_view PUBLIC ${CMAKE_SOURCE_DIR}/src)
        target_link_libraries(${name}_view PUBLIC ${name} ${view_deps}
                              Qt6::Widgets Qt6::PrintSupport Qt6::Charts)
    else()
        add_library(${name}_view INTERFACE)
        target_link_libraries(${name}_view INTERFACE ${name} ${view_deps})
    endif()
endfunction()

# kv_apart_library(NAME DIR REGEX [DEPS ...])
# Builds the plain C++ files of DIR whose names match REGEX into the static library NAME:
# files kept out of the folder's own library (test doubles, the demo data generator), so
# only what needs them links them.
function(kv_apart_library name dir regex)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    set(abs ${CMAKE_SOURCE_DIR}/${dir})
    file(GLOB sources CONFIGURE_DEPENDS ${abs}/*.cpp ${abs}/*.h)
    list(FILTER sources INCLUDE REGEX "/${regex}[^/]*$")
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} Qt6::Core)
    set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF)
endfunction()

# kv_test_folder(DIR [SHARDS N] LIBS...)
# One test program per folder of tests/, holding every *_test.cpp in it. CTest runs the
# program whole (a process per test would spend the run starting processes and Qt); a
# large program is split into N shards that run side by side. A failure prints the
# failing tests' names.
# Seconds a test program may run; the sanitizer builds run several times slower.
set(KV_TEST_TIMEOUT 600 CACHE STRING "Seconds a test program may run")

function(kv_test_folder dir)
    cmake_parse_arguments(ARG "" "SHARDS" "" ${ARGN})
    set(abs ${CMAKE_SOURCE_DIR}/tests/${dir})
    file(GLOB sources CONFIGURE_DEPENDS ${abs}/*.cpp)
    if(NOT sources)
        return()
    endif()
    string(REPLACE "/" "_" exe "test_${dir}")
    add_executable(${exe} ${sources})
    target_link_libraries(${exe} PRIVATE ${ARG_UNPARSED_ARGUMENTS} kv_test_doubles kv_test_support
                          GTest::gmock GTest::gtest_main)
    target_compile_definitions(${exe} PRIVATE
        KV_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures")
    if(NOT ARG_SHARDS)
        set(ARG_SHARDS 1)
    endif()
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(i RANGE ${last})
        set(name ${dir})
        if(ARG_SHARDS GREATER 1)
            math(EXPR n "${i} + 1")
            set(name "${dir} (${n}/${ARG_SHARDS})")
        endif()
        add_test(NAME ${name} COMMAND ${exe} --gtest_brief=1)
        set_tests_properties(${name} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${i}"
            TIMEOUT ${KV_TEST_TIMEOUT})
    endforeach()
endfunction()
