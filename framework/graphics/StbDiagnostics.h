#pragma once

// Brackets an include of an stb implementation: the library is third-party C
// written for a looser warning set than ours.
#if defined(__GNUC__)
#define MORVANE_STB_WARNINGS_OFF                                                                                   \
  _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wconversion\"")                                 \
    _Pragma("GCC diagnostic ignored \"-Wsign-conversion\"") _Pragma("GCC diagnostic ignored \"-Wshadow\"")          \
      _Pragma("GCC diagnostic ignored \"-Wunused-function\"") _Pragma("GCC diagnostic ignored \"-Wsign-compare\"")  \
        _Pragma("GCC diagnostic ignored \"-Wunused-parameter\"")                                                    \
          _Pragma("GCC diagnostic ignored \"-Wunused-but-set-variable\"")                                           \
            _Pragma("GCC diagnostic ignored \"-Wimplicit-fallthrough\"")                                            \
              _Pragma("GCC diagnostic ignored \"-Wmissing-field-initializers\"")                                    \
                _Pragma("GCC diagnostic ignored \"-Wtype-limits\"")                                                 \
                  _Pragma("GCC diagnostic ignored \"-Wdouble-promotion\"")                                          \
                    _Pragma("GCC diagnostic ignored \"-Wcast-qual\"")
// Restores the settings saved by the push; left out, the silenced warnings would stay off for the
// rest of the including source file.
#define MORVANE_STB_WARNINGS_ON _Pragma("GCC diagnostic pop")
#else
#define MORVANE_STB_WARNINGS_OFF
#define MORVANE_STB_WARNINGS_ON
#endif
