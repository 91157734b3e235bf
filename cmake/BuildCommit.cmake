# Writes OUTPUT, a source file defining quillora::buildCommit(), from the git checkout at
# SOURCE_DIR. Run at every build; the file is rewritten only when the commit changed, so that
# nothing recompiles otherwise.
set(commit "")
# Only the project's own checkout counts: sources unpacked inside another repository must not
# report that repository's commit.
if(EXISTS "${SOURCE_DIR}/.git")
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" rev-parse --short=12 HEAD
      OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      set(commit "")
    endif()
  endif()
endif()
set(text "// Written by cmake/BuildCommit.cmake at build time.\n#include \"session/build_commit.h\"\n\nnamespace quillora {\n\nconst char* buildCommit()\n{\n    return \"${commit}\";\n}\n\n} // namespace quillora\n")
set(previous "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" previous)
endif()
if(NOT previous STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
