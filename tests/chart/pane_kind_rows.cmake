# A pane kind added without its own row in the table of kinds must fail the build.
# Compiles the table of kinds (syntax only) with its header and source edited as the
# case CASE below says; passes when the compile fails with the case's diagnostic.
# cmake -DCASE=... -DCOMPILER=... -DOPTIONS=a|b -DINCLUDES=a|b -DSOURCE_DIR=... -DWORK_DIR=... -P pane_kind_rows.cmake
string(REPLACE "|" ";" OPTIONS "${OPTIONS}")
string(REPLACE "|" ";" INCLUDES "${INCLUDES}")
set(header ${SOURCE_DIR}/chart/pane_kinds.h)
set(source ${SOURCE_DIR}/chart/pane_kinds.cpp)

# compile(<result var> <output var> <folder searched before the sources> <source file>)
function(compile result output shadow file)
  set(flags ${OPTIONS} -fsyntax-only -I${shadow})
  foreach(dir IN LISTS INCLUDES)
    list(APPEND flags -I${dir})
  endforeach()
  execute_process(COMMAND ${COMPILER} ${flags} ${file} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(${result} ${code} PARENT_SCOPE)
  set(${output} "${out}" PARENT_SCOPE)
endfunction()

# edit(<file> <written file> <text> <replacement>): writes the file with one edit; an edit
# whose text is not in the file stops the test, so that no case compiles the sources unchanged.
function(edit file written from to)
  file(READ ${file} text)
  if(from)
    string(FIND "${text}" "${from}" at)
    if(at EQUAL -1)
      file(REMOVE_RECURSE ${dir})  # the run's folder, of the case that edits
      message(FATAL_ERROR "\"${from}\" is not in ${file}: the case no longer edits it")
    endif()
    string(REPLACE "${from}" "${to}" text "${text}")
  endif()
  file(WRITE ${written} "${text}")
endfunction()

# expect_failure(<case> <header text> <replacement> <source text or ""> <replacement> <diagnostic>)
function(expect_failure name headerFrom headerTo sourceFrom sourceTo diagnostic)
  if(NOT name STREQUAL CASE)
    return()
  endif()
  # A folder of this run's own, removed again whatever the outcome: the edited
  # sources are written there and nowhere else (the compile only checks syntax).
  string(RANDOM LENGTH 12 run)
  set(dir ${WORK_DIR}/${name}-${run})
  edit(${header} ${dir}/chart/pane_kinds.h "${headerFrom}" "${headerTo}")
  edit(${source} ${dir}/chart/pane_kinds.cpp "${sourceFrom}" "${sourceTo}")
  compile(code out ${dir} ${dir}/chart/pane_kinds.cpp)
  file(REMOVE_RECURSE ${dir})
  if(code EQUAL 0)
    message(FATAL_ERROR "${name}: compiles")
  elseif(NOT out MATCHES "${diagnostic}")
    message(FATAL_ERROR "${name}: fails without \"${diagnostic}\":\n${out}")
  endif()
  message(STATUS "${name}: fails as it should")
  set(ran TRUE PARENT_SCOPE)
endfunction()

set(nine "MACD, OBV };")
set(ten "MACD, OBV, Tenth };")
set(obvRow "    case PaneKind::OBV:")
set(sharedRow "    case PaneKind::Tenth:\n    case PaneKind::OBV:")
set(countByObv "kPaneKindCount = static_cast<int>(PaneKind::OBV) + 1;")
set(countByTenth "kPaneKindCount = static_cast<int>(PaneKind::Tenth) + 1;")
expect_failure(no_row "${nine}" "${ten}" "" "" "not handled in switch")
expect_failure(past_count "${nine}" "${ten}" "${obvRow}" "${sharedRow}"
               "lies past kPaneKindCount")
expect_failure(wrong_row "${nine}\ninline constexpr int ${countByObv}"
               "${ten}\ninline constexpr int ${countByTenth}" "${obvRow}" "${sharedRow}" "carries another kind")
if(NOT ran)
  message(FATAL_ERROR "no case is named ${CASE}")
endif()
