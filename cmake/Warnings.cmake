# Our own code builds with warnings as errors; third-party headers are
# included as system headers so that their warnings stay theirs.
function(vm_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
        -Wno-missing-field-initializers)
endfunction()
