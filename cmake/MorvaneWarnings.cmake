# morvane_warnings(<target>): the house warning set, on every target we own.
function(morvane_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wshadow -Wconversion -Woverloaded-virtual -Wnon-virtual-dtor)
  if(MORVANE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# morvane_deterministic_fp(<target>): the engine's arithmetic must match an
# independent implementation of the same formulas bit for bit, so no
# contraction into fused multiply-adds and no fast-math reassociation.
function(morvane_deterministic_fp target)
  target_compile_options(${target} PRIVATE -ffp-contract=off -fno-fast-math)
endfunction()
