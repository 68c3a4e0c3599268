# Signing with a vendor's certificate whose key is protected by a password:
# the build's signing script is run on the module as linked, with a
# throwaway certificate, an encrypted key and a random password made here,
# the password given the way a release build gives it (the environment
# variable MORVANE_SIGN_KEY_PASSWORD). The signed file must verify with two
# signatures, the password must appear in nothing the script prints, and the
# script must leave no file holding it behind.
#   cmake -DOSSLSIGNCODE=... -DOPENSSL=... -DSIGN_SCRIPT=... -DINPUT=<linked module>
#         -DWORK_DIR=<folder> -P SignWithPasswordTest.cmake
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(COMMAND ${OPENSSL} rand -hex 16 OUTPUT_VARIABLE password OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR password STREQUAL "")
  message(FATAL_ERROR "openssl rand failed")
endif()
set(ENV{MORVANE_TEST_KEY_PASSWORD} "${password}")
execute_process(
  COMMAND ${OPENSSL} req -x509 -newkey rsa:2048 -sha256 -days 2 -subj "/CN=Morvane vendor stand-in"
          -addext "extendedKeyUsage=codeSigning" -passout env:MORVANE_TEST_KEY_PASSWORD
          -keyout ${WORK_DIR}/vendor.key -out ${WORK_DIR}/vendor.crt
  RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "openssl could not make the stand-in vendor certificate")
endif()

set(ENV{MORVANE_SIGN_KEY_PASSWORD} "${password}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -DOSSLSIGNCODE=${OSSLSIGNCODE} -DOPENSSL=${OPENSSL} -DINPUT=${INPUT}
          -DOUTPUT=${WORK_DIR}/Morvane.aaxplugin -DTEST_CERT_DIR=${WORK_DIR}/private
          -DCERT=${WORK_DIR}/vendor.crt -DKEY=${WORK_DIR}/vendor.key -DDESCRIPTION=Morvane
          -P ${SIGN_SCRIPT}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
unset(ENV{MORVANE_SIGN_KEY_PASSWORD})
string(FIND "${output}" "${password}" printed)
if(NOT printed EQUAL -1)
  message(FATAL_ERROR "the signing script printed the key's password")
endif()
if(NOT result EQUAL 0)
  message(FATAL_ERROR "signing with a password-protected key failed:\n${output}")
endif()
file(GLOB left ${WORK_DIR}/private/*)
if(left)
  message(FATAL_ERROR "the signing script left files behind: ${left}")
endif()

execute_process(COMMAND ${OSSLSIGNCODE} verify -CAfile ${WORK_DIR}/vendor.crt -in ${WORK_DIR}/Morvane.aaxplugin
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output MATCHES "Number of verified signatures: 2\n")
  message(FATAL_ERROR "the module signed with the password-protected key does not verify:\n${output}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
