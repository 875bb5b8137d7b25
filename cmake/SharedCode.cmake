# The shared code (engine, gameplay, interface) is compiled twice: the editor form, with the editor
# hooks and the log compiled in (VONN_EDITOR=1), and the game form, without them. Registration blocks
# live in these files, so both forms are OBJECT libraries: a static archive would drop a file whose
# only content is a registration block.
#
# wyrm_shared_code(NAME <name> DIRECTORY <dir> [EDITOR_ONLY <files...>] [GAME_ONLY <files...>]
#                  [LIBS <targets...>])
# makes <name>_editor and <name>_game from every .cpp file in <dir>; files listed in EDITOR_ONLY
# join the editor form only, files listed in GAME_ONLY the game form only.
function(wyrm_shared_code)
    cmake_parse_arguments(ARG "" "NAME;DIRECTORY" "EDITOR_ONLY;GAME_ONLY;LIBS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS "${ARG_DIRECTORY}/*.cpp")
    list(TRANSFORM ARG_EDITOR_ONLY PREPEND "${ARG_DIRECTORY}/")
    list(TRANSFORM ARG_GAME_ONLY PREPEND "${ARG_DIRECTORY}/")
    set(editor_sources ${sources})
    set(game_sources ${sources})
    if(ARG_GAME_ONLY)
        list(REMOVE_ITEM editor_sources ${ARG_GAME_ONLY})
    endif()
    if(ARG_EDITOR_ONLY)
        list(REMOVE_ITEM game_sources ${ARG_EDITOR_ONLY})
    endif()

    foreach(form editor game)
        set(target ${ARG_NAME}_${form})
        if(form STREQUAL "editor")
            add_library(${target} OBJECT ${editor_sources})
            target_compile_definitions(${target} PUBLIC VONN_EDITOR=1)
        else()
            add_library(${target} OBJECT ${game_sources})
        endif()
        target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
        foreach(lib IN LISTS ARG_LIBS)
            if(TARGET ${lib}_${form})
                target_link_libraries(${target} PUBLIC ${lib}_${form})
            else()
                target_link_libraries(${target} PUBLIC ${lib})
            endif()
        endforeach()
    endforeach()
endfunction()

# wyrm_game_form_libraries(<variable>) sets the variable to the game form of every shared library
# that exists. Objects of an OBJECT library reach only the targets that link it directly, so a
# program of the game form links each of them itself.
function(wyrm_game_form_libraries variable)
    set(libraries "")
    foreach(library engine_core engine_graphics game_gameplay game_ui)
        if(TARGET ${library}_game)
            list(APPEND libraries ${library}_game)
        endif()
    endforeach()
    set(${variable} ${libraries} PARENT_SCOPE)
endfunction()

# wyrm_add_tests(NAME <name> FORM <editor|game> SOURCES <files...> LIBS <targets...> [GL])
# builds one GoogleTest executable and registers each of its tests with CTest. GL marks tests that
# need a window or an OpenGL context: they carry the label "gl".
function(wyrm_add_tests)
    cmake_parse_arguments(ARG "GL" "NAME;FORM" "SOURCES;LIBS" ${ARGN})
    if(NOT ARG_SOURCES)
        return()
    endif()
    add_executable(${ARG_NAME} ${ARG_SOURCES})
    foreach(lib IN LISTS ARG_LIBS)
        if(TARGET ${lib}_${ARG_FORM})
            target_link_libraries(${ARG_NAME} PRIVATE ${lib}_${ARG_FORM})
        else()
            target_link_libraries(${ARG_NAME} PRIVATE ${lib})
        endif()
    endforeach()
    target_link_libraries(${ARG_NAME} PRIVATE GTest::gtest GTest::gtest_main)
    target_include_directories(${ARG_NAME} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
    # One label per test: the property list cannot carry a list value through test discovery.
    # Tests with a window share one X server, and so one pointer, one focus and one screen: they
    # take turns, while the other tests run beside them.
    set(properties LABELS ${ARG_FORM})
    if(ARG_GL)
        set(properties LABELS gl RESOURCE_LOCK x_display)
    endif()
    if(WYRM_SANITIZER_ENVIRONMENT)
        list(APPEND properties ENVIRONMENT "${WYRM_SANITIZER_ENVIRONMENT}")
    endif()
    gtest_discover_tests(${ARG_NAME}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        DISCOVERY_MODE PRE_TEST
        PROPERTIES ${properties})
endfunction()
