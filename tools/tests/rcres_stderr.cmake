# Runs rcres and prints what it wrote on stderr, for a test to match.
execute_process(COMMAND ${RCRES} ${FOLDER} broken ${OUT} ERROR_VARIABLE errors RESULT_VARIABLE result)
message("${errors} (exit ${result})")
