# Derives a font with SCRIPT from SOURCE into DERIVED and fails unless it equals COMMITTED.
execute_process(COMMAND ${PYTHON} ${SCRIPT} ${SOURCE} ${DERIVED} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} could not derive ${DERIVED} from ${SOURCE} (exit ${status})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${DERIVED} ${COMMITTED}
                RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "${COMMITTED} is not what ${SCRIPT} derives from ${SOURCE}; derive it "
                      "again: ${SCRIPT} ${SOURCE} ${COMMITTED}")
endif()
