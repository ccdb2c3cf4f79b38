# Our own code is built with the full warning set; third-party headers are
# included as system headers so that their warnings stay theirs.
#
# Warnings are errors only where we choose the compiler and the flags
# (scripts/test, and so CI, turn VM_WERROR on). A player's build must not stop
# because another compiler version, or optimisation at -O3, reports something
# new: GCC 12, for one, gives false -Wrestrict reports on inlined string
# concatenation in Release builds.
option(VM_WERROR "Treat compiler warnings in our own code as errors" OFF)

function(vm_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
        -Wno-missing-field-initializers)
    if(VM_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
