# Runs the built vantor-strategy as a player would: a bad command line ends with status 2 and
# exactly one line on standard error, nothing on standard output; a good one prints its lines
# and ends with status 0. Usage: cmake -DPROGRAM=path/to/vantor-strategy -P StrategyProgramTest.cmake

function(expect_refused)
    execute_process(COMMAND ${PROGRAM} ${ARGN}
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE error)
    string(REGEX MATCHALL "\n" newlines "${error}")
    list(LENGTH newlines lineCount)
    if(NOT status EQUAL 2 OR NOT out STREQUAL "" OR NOT lineCount EQUAL 1
       OR NOT error MATCHES "^vantor-strategy: [^\n]+\n$")
        message(SEND_ERROR "'${ARGN}': status ${status}, output '${out}', error '${error}'")
    endif()
endfunction()

expect_refused()
expect_refused(hold Ah Kh Qh Jh)
expect_refused(hold Ah Kh Qh Jh Zh)
expect_refused(hold Ah Kh Qh Jh AH)
expect_refused(return --pays 1,2,3)
expect_refused(return --min-pair 15)

execute_process(COMMAND ${PROGRAM} hold 2c 7d As 9h Kc --min-pair J
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE error)
string(REGEX MATCHALL "[0-9]+\\.[0-9][0-9][0-9][0-9][0-9][0-9]\t[^\n]+\n" lines "${out}")
list(LENGTH lines lineCount)
if(NOT status EQUAL 0 OR NOT error STREQUAL "" OR NOT lineCount EQUAL 32)
    message(SEND_ERROR "hold: status ${status}, ${lineCount} lines, error '${error}', output '${out}'")
endif()
