# Runs rcc on QRC (resources named NAME) into OUTPUT, with the same text in every checkout: the files'
# modification times are fixed (the program never asks for them), and the comment that names each
# file gives its path below ROOT instead of the checkout's folder. The dependencies go to OUTPUT.d.
set(ENV{QT_RCC_SOURCE_DATE_OVERRIDE} 1)
execute_process(COMMAND ${RCC} --name ${NAME} --depfile ${OUTPUT}.d -o ${OUTPUT} ${QRC} RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "rcc failed on ${QRC}")
endif()
file(READ ${OUTPUT} text)
string(REPLACE "// ${ROOT}/" "// " text "${text}")
file(WRITE ${OUTPUT} "${text}")
