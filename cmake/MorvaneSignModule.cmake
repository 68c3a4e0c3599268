# Code-signs a Windows module with osslsigncode: a SHA-256 signature, then a
# SHA-512 one nested in it, so that the file's security directory holds two
# signed-data blocks after its sections. Run by the build after the module is
# linked; INPUT (the module as linked) stays as it is, for the checks that
# signing changed nothing but the signature:
#
#   cmake -DOSSLSIGNCODE=... -DOPENSSL=... -DINPUT=<file> -DOUTPUT=<file>
#         -DTEST_CERT_DIR=<folder> [-DCERT=<file> -DKEY=<file>] [-DPASSWORD_FILE=<file>]
#         -DDESCRIPTION=<text> -P MorvaneSignModule.cmake
#
# CERT and KEY name the vendor's certificate (chain) and private key, PEM or
# DER. Without them a throwaway self-signed test certificate and its key are
# made once in TEST_CERT_DIR, inside the build folder; nobody trusts it.
# A key password is read from PASSWORD_FILE, or else from the environment
# variable MORVANE_SIGN_KEY_PASSWORD at build time; it reaches osslsigncode
# through a file readable by the owner only, never through a command line,
# and is never printed.

foreach(_var OSSLSIGNCODE OPENSSL INPUT OUTPUT TEST_CERT_DIR)
  if(NOT ${_var})
    message(FATAL_ERROR "MorvaneSignModule.cmake: ${_var} is not set")
  endif()
endforeach()

if(NOT CERT OR NOT KEY)
  if(CERT OR KEY)
    message(FATAL_ERROR "code signing: give both the certificate and the key, or neither")
  endif()
  set(CERT ${TEST_CERT_DIR}/morvane-test-signing.crt)
  set(KEY ${TEST_CERT_DIR}/morvane-test-signing.key)
  if(NOT EXISTS ${CERT} OR NOT EXISTS ${KEY})
    file(MAKE_DIRECTORY ${TEST_CERT_DIR})
    execute_process(
      COMMAND ${OPENSSL} req -x509 -newkey rsa:3072 -sha256 -nodes -days 3650
              -subj "/CN=Morvane test signing (trusted by nobody)"
              -addext "keyUsage=critical,digitalSignature" -addext "extendedKeyUsage=codeSigning"
              -keyout ${KEY} -out ${CERT}
      RESULT_VARIABLE _result OUTPUT_QUIET ERROR_VARIABLE _error)
    if(NOT _result EQUAL 0)
      file(REMOVE ${CERT} ${KEY})
      message(FATAL_ERROR "code signing: openssl could not make the test certificate: ${_error}")
    endif()
    file(CHMOD ${KEY} PERMISSIONS OWNER_READ OWNER_WRITE)
  endif()
endif()

set(_pass_args "")
set(_pass_temp "")
if(PASSWORD_FILE)
  set(_pass_args -readpass ${PASSWORD_FILE})
elseif(DEFINED ENV{MORVANE_SIGN_KEY_PASSWORD})
  string(RANDOM LENGTH 12 _tag)
  set(_pass_temp ${TEST_CERT_DIR}/.password-${_tag})
  file(MAKE_DIRECTORY ${TEST_CERT_DIR})
  file(TOUCH ${_pass_temp})
  file(CHMOD ${_pass_temp} PERMISSIONS OWNER_READ OWNER_WRITE)
  file(WRITE ${_pass_temp} "$ENV{MORVANE_SIGN_KEY_PASSWORD}")
  set(_pass_args -readpass ${_pass_temp})
endif()

set(_first ${OUTPUT}.sha256)
set(_second ${OUTPUT}.signed)
file(REMOVE ${_first} ${_second})

# sign(<digest> <input> <output> [extra options]): osslsigncode's output is
# kept to itself and shown only when it fails (it names files, no secret).
function(_morvane_sign digest input output)
  execute_process(
    COMMAND ${OSSLSIGNCODE} sign ${ARGN} -certs ${CERT} -key ${KEY} ${_pass_args} -h ${digest}
            -n ${DESCRIPTION} -in ${input} -out ${output}
    INPUT_FILE /dev/null # an encrypted key without a password fails instead of prompting
    RESULT_VARIABLE _result OUTPUT_VARIABLE _output ERROR_VARIABLE _output)
  if(NOT _result EQUAL 0)
    if(_pass_temp)
      file(REMOVE ${_pass_temp})
    endif()
    file(REMOVE ${_first} ${_second})
    message(FATAL_ERROR "code signing (${digest}) of ${INPUT} failed: ${_output}")
  endif()
endfunction()

_morvane_sign(sha256 ${INPUT} ${_first})
_morvane_sign(sha512 ${_first} ${_second} -nest)
if(_pass_temp)
  file(REMOVE ${_pass_temp})
endif()
file(RENAME ${_second} ${OUTPUT})
file(REMOVE ${_first})
