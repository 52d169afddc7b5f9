# The release date that the changelog and the metainfo give: the time of
# $SOURCE_DATE_EPOCH when set, else of the source's last commit, else now.
# The same source thus always makes the same package.
#
# Sets korv_release_date (Debian's changelog form, "Thu, 01 Jan 2026 00:00:00
# +0000") and korv_release_day (ISO form, "2026-01-01").
set(korv_release_epoch "$ENV{SOURCE_DATE_EPOCH}")
if(korv_release_epoch STREQUAL "")
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(
      COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE korv_release_epoch
      OUTPUT_STRIP_TRAILING_WHITESPACE
      ERROR_QUIET)
  endif()
endif()
if(NOT korv_release_epoch MATCHES "^[0-9]+$")
  string(TIMESTAMP korv_release_epoch "%s" UTC)
endif()

# string(TIMESTAMP) reads the time to format from SOURCE_DATE_EPOCH.
set(korv_saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${korv_release_epoch})
string(TIMESTAMP korv_release_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
string(TIMESTAMP korv_release_day "%Y-%m-%d" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${korv_saved_epoch}")
