# Configures the small project beside this file with the links of CASE, in a
# folder of its own under WORK_DIR, and passes when the layer check answers as the
# case expects: the links downward configure; a link upward, sideways, to widgets
# or to a window library fails and names the core and its road.
# cmake -DCASE=... -DWORK_DIR=... -P layers_test.cmake
set(expected_downward "")
set(expected_upward "quorvia_low links the core quorvia_high of layer 2 from the core quorvia_low of layer 0")
set(expected_sideways "quorvia_middle links the core quorvia_side of layer 1 from the core quorvia_middle of layer 1")
set(expected_widgets "quorvia_middle links Qt Widgets \\(quorvia_middle -> Qt6::Widgets\\)")
set(expected_windows "quorvia_low links the window library quorvia_windows")
if(NOT DEFINED expected_${CASE})
  message(FATAL_ERROR "no case is named ${CASE}")
endif()
# A folder of this run's own, removed again whatever the outcome.
string(RANDOM LENGTH 12 run)
set(dir ${WORK_DIR}/${CASE}-${run})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR} -B ${dir} -DCASE=${CASE}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
file(REMOVE_RECURSE ${dir})
if(expected_${CASE} STREQUAL "")
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${CASE}: the layers are refused:\n${out}")
  endif()
elseif(code EQUAL 0)
  message(FATAL_ERROR "${CASE}: configures")
elseif(NOT out MATCHES "${expected_${CASE}}")
  message(FATAL_ERROR "${CASE}: fails without \"${expected_${CASE}}\":\n${out}")
endif()
message(STATUS "${CASE}: as it should")
