# Warnings for the project's own targets; -Werror only there, never on Qt's generated code
# of other projects.
function(orvanta_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
        $<$<BOOL:${ORVANTA_WERROR}>:-Werror>)
endfunction()
