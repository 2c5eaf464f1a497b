# Included by puzzle/CMakeLists.txt (so that the generated sources belong to its targets): the
# page texts' catalogues, a gettext catalogue (.po) per language, compiled with msgfmt --check
# (which also holds each translation to its msgid's {placeholders}) and embedded in the library
# as catalogue_sources, which the i18n stage's page_texts.cpp looks up through Boost.Locale.
# (Each is named in page_texts.cpp's table of languages too.)
set(languages fr de es it pt nl pl ru uk tr el ar he hi zh_Hans zh_Hant ja ko)

find_program(MSGFMT_PROGRAM msgfmt)
if(NOT MSGFMT_PROGRAM)
  message(FATAL_ERROR "msgfmt not found: the page texts' catalogues are compiled with it "
    "(Debian: apt-get install gettext)")
endif()

set(catalogue_sources)
foreach(language IN LISTS languages)
  set(po ${CMAKE_CURRENT_SOURCE_DIR}/i18n/${language}.po)
  set(mo ${CMAKE_CURRENT_BINARY_DIR}/i18n/mo/${language}.mo)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/i18n/embedded/catalogue_${language}.cpp)
  add_custom_command(OUTPUT ${mo} ${source}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/i18n/mo
    COMMAND ${MSGFMT_PROGRAM} --check -o ${mo} ${po}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${mo} -DOUTPUT=${source} -DNAME=kCatalogue_${language}
            -P ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake
    DEPENDS ${po} ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake
    COMMENT "Compiling the ${language} page texts")
  list(APPEND catalogue_sources ${source})
endforeach()
