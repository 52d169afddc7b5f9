# korv_gzip(input output): makes `output` (ending in .gz) from `input` at
# build time with gzip -9n, as Debian wants manual pages and changelogs: no
# file name and no time stamp inside, so the same input gives the same bytes.
# gzip replaces a copy of `input` made beside `output`, so the two must lie in
# different folders.
find_program(KORV_GZIP gzip REQUIRED)

function(korv_gzip input output)
  string(REGEX REPLACE "\\.gz$" "" plain ${output})
  if(plain STREQUAL input)
    message(FATAL_ERROR "korv_gzip: ${output} must be made in another folder than ${input}")
  endif()
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E copy ${input} ${plain}
    COMMAND ${KORV_GZIP} -9nf ${plain}
    DEPENDS ${input}
    VERBATIM)
endfunction()
