# Runs the built vantor-strategy as a player would: a bad command line ends with status 2 and
# exactly one line on standard error, nothing on standard output; a good one prints its lines
# and ends with status 0, the help on standard output, the time of a return on standard error.
# Usage: cmake -DPROGRAM=path/to/vantor-strategy -P StrategyProgramTest.cmake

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
expect_refused(return --pays 2147483648,0,0,0,0,0,0,0,0)
# Read as a number, refused by the strategy engine.
expect_refused(return --pays 0,0,0,0,-1,0,0,0,0)
expect_refused(return --table "Jacks or Better 7/5")
expect_refused(hold Ah Kh Qh Jh 9c --table "All American" --min-pair J)
expect_refused(return --pays 800,50,25,9,6,4,3,2,1 --table Vantor)
expect_refused(tables --table Vantor)

foreach(option --help -h)
    execute_process(COMMAND ${PROGRAM} ${option}
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE error)
    if(NOT status EQUAL 0 OR NOT error STREQUAL "" OR NOT out MATCHES "^usage: vantor-strategy hold ")
        message(SEND_ERROR "${option}: status ${status}, output '${out}', error '${error}'")
    endif()
endforeach()

# The figures of a return on standard output, the same on every run; the time apart.
set(largest 2147483647)
set(percent "[0-9]+\\.[0-9][0-9][0-9][0-9][0-9][0-9]%")
foreach(run 1 2)
    execute_process(COMMAND ${PROGRAM} return
        --pays ${largest},${largest},${largest},${largest},${largest},${largest},${largest},${largest},${largest}
        RESULT_VARIABLE status OUTPUT_VARIABLE out${run} ERROR_VARIABLE error)
    if(NOT status EQUAL 0 OR NOT out${run} MATCHES "^return: ${percent}\nauto-hold return: ${percent}\n$"
       OR NOT error MATCHES "^time: [0-9]+\\.[0-9][0-9][0-9] s\n$")
        message(SEND_ERROR "return, run ${run}: status ${status}, output '${out${run}}', error '${error}'")
    endif()
endforeach()
if(NOT out1 STREQUAL out2)
    message(SEND_ERROR "two runs of return differ: '${out1}' and '${out2}'")
endif()

execute_process(COMMAND ${PROGRAM} hold 2c 7d As 9h Kc --min-pair J
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE error)
string(REGEX MATCHALL "[0-9]+\\.[0-9][0-9][0-9][0-9][0-9][0-9]\t[^\n]+\n" lines "${out}")
list(LENGTH lines lineCount)
if(NOT status EQUAL 0 OR NOT error STREQUAL "" OR NOT lineCount EQUAL 32)
    message(SEND_ERROR "hold: status ${status}, ${lineCount} lines, error '${error}', output '${out}'")
endif()

# The built-in tables, one a line with five fields between tabs; a name with spaces, given as one
# argument, names the same table for return.
set(nineMultipliers "[0-9]+")
foreach(line RANGE 2 9)
    string(APPEND nineMultipliers ",[0-9]+")
endforeach()
set(tableLine "[^\t\n]+\t${nineMultipliers}\t[2-9TJQKA]\t${percent}\t${percent}\n")
execute_process(COMMAND ${PROGRAM} tables
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE error)
string(REGEX MATCHALL "${tableLine}" lines "${out}")
list(LENGTH lines lineCount)
string(REPLACE ";" "" joined "${lines}")
if(NOT status EQUAL 0 OR NOT lineCount EQUAL 6 OR NOT joined STREQUAL out
   OR NOT error MATCHES "^time: [0-9]+\\.[0-9][0-9][0-9] s\n$")
    message(SEND_ERROR "tables: status ${status}, ${lineCount} lines, error '${error}', output '${out}'")
endif()
string(REGEX MATCH "(^|\n)Jacks or Better 9/6\t[^\t]+\t[^\t]+\t(${percent})\t(${percent})\n" jacks "${out}")
set(jacksFigures "return: ${CMAKE_MATCH_2}\nauto-hold return: ${CMAKE_MATCH_3}\n")
execute_process(COMMAND ${PROGRAM} return --table "jacks or better 9/6"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE error)
if(jacks STREQUAL "" OR NOT status EQUAL 0 OR NOT out STREQUAL jacksFigures)
    message(SEND_ERROR "return --table: status ${status}, output '${out}', error '${error}', "
                       "tables gave '${jacksFigures}'")
endif()
