# Shared compile settings and helpers for every target of the project.

function(knit_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow)
    if(KNIT_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# knit_add_gtest(NAME name SOURCES a.cpp b.cpp LIBS lib1 lib2 [GUI])
# A GoogleTest executable whose cases are registered with ctest one by one.
# GUI tests run under Qt's offscreen platform.
function(knit_add_gtest)
    cmake_parse_arguments(ARG "GUI" "NAME" "SOURCES;LIBS" ${ARGN})
    add_executable(${ARG_NAME} ${ARG_SOURCES})
    target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
    target_compile_definitions(${ARG_NAME} PRIVATE
        KNIT_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
    knit_warnings(${ARG_NAME})
    set(props "")
    if(ARG_GUI)
        set(props ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
        set_target_properties(${ARG_NAME} PROPERTIES AUTOMOC ON)
    endif()
    gtest_discover_tests(${ARG_NAME} DISCOVERY_MODE PRE_TEST PROPERTIES ${props})
endfunction()

# knit_embed_file(target input symbol): compiles the bytes of `input` into
# `target` as `const unsigned char symbol[]` and `const std::size_t symbol_size`.
function(knit_embed_file target input symbol)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/${symbol}.cpp)
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} -DSYMBOL=${symbol}
                -P ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake
        DEPENDS ${input} ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake
        COMMENT "Embedding ${input}")
    target_sources(${target} PRIVATE ${output})
endfunction()
