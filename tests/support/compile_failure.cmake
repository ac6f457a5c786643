# A value of an enum that a choice or a table leaves out, or a result the user is owed that a
# caller drops, must fail the build. Compiles one source (syntax only) with the edits of the
# case CASE of the cases file CASES, and passes when the compile fails with the case's
# diagnostic and the same source, unedited, compiles with the same options.
# cmake -DCASES=... -DCASE=... -DCOMPILER=... -DOPTIONS=a|b -DINCLUDES=a|b -DSOURCE_DIR=... -DWORK_DIR=...
#       -P compile_failure.cmake
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" OPTIONS "${OPTIONS}")
string(REPLACE "|" ";" INCLUDES "${INCLUDES}")

# expect_failure(<case> <compiled file> <diagnostic> [<file> <text> <replacement>]...): the files
# are named from the source root; an edit replaces every occurrence of its text, and several
# edits of one file apply in turn. The edited files and the compiled one are written into a
# folder of this run's own, searched before the sources and removed again whatever the
# outcome. An edit whose text is not there stops the test, so that no case compiles the
# sources unchanged.
function(expect_failure name compiled diagnostic)
  if(NOT name STREQUAL CASE)
    return()
  endif()
  string(RANDOM LENGTH 12 run)
  set(dir ${WORK_DIR}/${name}-${run})
  file(READ ${SOURCE_DIR}/${compiled} text)
  file(WRITE ${dir}/${compiled} "${text}")
  set(edited ${compiled})
  set(i 3)
  while(i LESS ARGC)
    math(EXPR j "${i} + 1")
    math(EXPR k "${i} + 2")
    set(file "${ARGV${i}}")
    set(from "${ARGV${j}}")
    set(to "${ARGV${k}}")
    if(file IN_LIST edited)
      file(READ ${dir}/${file} text)
    else()
      file(READ ${SOURCE_DIR}/${file} text)
      list(APPEND edited ${file})
    endif()
    string(FIND "${text}" "${from}" at)
    if(at EQUAL -1)
      file(REMOVE_RECURSE ${dir})
      message(FATAL_ERROR "${name}: \"${from}\" is not in ${file}: the case no longer edits it")
    endif()
    string(REPLACE "${from}" "${to}" text "${text}")
    file(WRITE ${dir}/${file} "${text}")
    math(EXPR i "${i} + 3")
  endwhile()
  set(flags ${OPTIONS} -fsyntax-only)
  foreach(include IN LISTS INCLUDES)
    list(APPEND flags -I${include})
  endforeach()
  # The control: unedited, the source compiles, so that the case fails for its edits alone.
  execute_process(COMMAND ${COMPILER} ${flags} ${SOURCE_DIR}/${compiled} RESULT_VARIABLE code OUTPUT_VARIABLE out
                  ERROR_VARIABLE out)
  if(NOT code EQUAL 0)
    file(REMOVE_RECURSE ${dir})
    message(FATAL_ERROR "${name}: ${compiled} does not compile unedited:\n${out}")
  endif()
  execute_process(COMMAND ${COMPILER} -I${dir} ${flags} ${dir}/${compiled} RESULT_VARIABLE code OUTPUT_VARIABLE out
                  ERROR_VARIABLE out)
  file(REMOVE_RECURSE ${dir})
  if(code EQUAL 0)
    message(FATAL_ERROR "${name}: compiles")
  elseif(NOT out MATCHES "${diagnostic}")
    message(FATAL_ERROR "${name}: fails without \"${diagnostic}\":\n${out}")
  endif()
  message(STATUS "${name}: fails as it should")
  set(ran TRUE PARENT_SCOPE)
endfunction()

include(${CASES})
if(NOT ran)
  message(FATAL_ERROR "no case is named ${CASE} in ${CASES}")
endif()
