# Whole-build sanitizer switch: MORVANE_SANITIZE=address gives ASan+UBSan,
# MORVANE_SANITIZE=thread gives TSan.
if(MORVANE_SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
elseif(MORVANE_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(NOT MORVANE_SANITIZE STREQUAL "")
  message(FATAL_ERROR "MORVANE_SANITIZE must be empty, 'address' or 'thread'")
endif()
