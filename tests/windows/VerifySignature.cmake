# osslsigncode verify of a signed module against the given certificates:
# passes when it succeeds and reports SIGNATURES verified signatures.
#   cmake -DOSSLSIGNCODE=... -DCA_FILE=... -DMODULE=... -DSIGNATURES=N -P VerifySignature.cmake
execute_process(COMMAND ${OSSLSIGNCODE} verify -CAfile ${CA_FILE} -in ${MODULE}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "osslsigncode verify failed for ${MODULE}:\n${output}")
endif()
if(NOT output MATCHES "Number of verified signatures: ${SIGNATURES}\n")
  message(FATAL_ERROR "expected ${SIGNATURES} verified signatures in ${MODULE}:\n${output}")
endif()
message(STATUS "${MODULE}: ${SIGNATURES} signatures verified against ${CA_FILE}")
