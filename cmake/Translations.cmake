# The texts to translate, gathered by lupdate from the program's sources into
# build/translations/korvqpsw.ts on every build. A translator fills a copy of
# it; lrelease turns that into korvqpsw_<locale>.qm for the translations/
# folder beside the program. The slider library's few texts (what a screen
# reader calls its buttons) come along: the program's translation serves it.
set(korv_translated_folders link controls image freq tuning cfgfile app rampbar)
set(korv_translated_sources)
foreach(folder ${korv_translated_folders})
  file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  list(APPEND korv_translated_sources ${folder_sources})
endforeach()

set(korv_ts_file ${CMAKE_BINARY_DIR}/translations/korvqpsw.ts)
add_custom_command(
  OUTPUT ${korv_ts_file}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/translations
  COMMAND Qt6::lupdate -silent -no-obsolete -locations relative
          ${korv_translated_folders} -extensions cpp,h -ts ${korv_ts_file}
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  DEPENDS ${korv_translated_sources}
  COMMENT "Gathering the texts to translate into translations/korvqpsw.ts"
  VERBATIM)
add_custom_target(korv_translations ALL DEPENDS ${korv_ts_file})
