# The certificate authority the client trusts beside the system's, built into the client. A
# distributor builds with -DRUVIZEZEVUV_TLS_KOK=its-authority.pem (docs/client.md shows how to make
# one); without it the build makes a development authority in build/tls/ (never shipped, never
# committed) and, signed by it, the demo server's certificate for localhost and 127.0.0.1.
set(RUVIZEZEVUV_TLS_KOK "" CACHE FILEPATH
    "Certificate authority (PEM) the client trusts beside the system's; empty: a development authority in the build tree")

find_program(OPENSSL_PROGRAMI openssl REQUIRED)
set(RVZ_TLS_DIZINI ${CMAKE_BINARY_DIR}/tls)
file(MAKE_DIRECTORY ${RVZ_TLS_DIZINI})

function(rvz_openssl)
    execute_process(COMMAND ${OPENSSL_PROGRAMI} ${ARGN} RESULT_VARIABLE sonuc ERROR_VARIABLE hata OUTPUT_QUIET)
    if(NOT sonuc EQUAL 0)
        message(FATAL_ERROR "openssl ${ARGV0} başarısız: ${hata}")
    endif()
endfunction()

if(RUVIZEZEVUV_TLS_KOK)
    set(RVZ_TLS_KOK ${RUVIZEZEVUV_TLS_KOK})
else()
    set(RVZ_TLS_KOK ${RVZ_TLS_DIZINI}/gelistirme-kok.pem)
    set(kokGizli ${RVZ_TLS_DIZINI}/gelistirme-kok-gizli.pem)
    set(sunucu ${RVZ_TLS_DIZINI}/demo-sunucu.pem)
    set(sunucuGizli ${RVZ_TLS_DIZINI}/demo-sunucu-gizli.pem)
    if(NOT EXISTS ${RVZ_TLS_KOK} OR NOT EXISTS ${kokGizli})
        file(WRITE ${RVZ_TLS_DIZINI}/kok.cnf "[req]\ndistinguished_name = ad\nx509_extensions = kok\n[ad]\n"
             "[kok]\nbasicConstraints = critical, CA:TRUE\nkeyUsage = critical, keyCertSign, cRLSign\n"
             "subjectKeyIdentifier = hash\n")
        rvz_openssl(req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 3650
                    -config ${RVZ_TLS_DIZINI}/kok.cnf -subj "/O=Parlavik Otomotiv/CN=Parlavik B2B gelistirme makami"
                    -keyout ${kokGizli} -out ${RVZ_TLS_KOK})
        file(CHMOD ${kokGizli} PERMISSIONS OWNER_READ OWNER_WRITE)
        file(REMOVE ${sunucu})
    endif()
    if(NOT EXISTS ${sunucu} OR NOT EXISTS ${sunucuGizli})
        file(WRITE ${RVZ_TLS_DIZINI}/sunucu.cnf "[req]\ndistinguished_name = ad\nx509_extensions = sunucu\n[ad]\n"
             "[sunucu]\nbasicConstraints = critical, CA:FALSE\nkeyUsage = critical, digitalSignature\n"
             "extendedKeyUsage = serverAuth\nsubjectAltName = DNS:localhost, IP:127.0.0.1, IP:::1\n")
        rvz_openssl(req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 825
                    -config ${RVZ_TLS_DIZINI}/sunucu.cnf -subj "/O=Parlavik Otomotiv/CN=localhost"
                    -CA ${RVZ_TLS_KOK} -CAkey ${kokGizli} -keyout ${sunucuGizli} -out ${sunucu})
        file(CHMOD ${sunucuGizli} PERMISSIONS OWNER_READ OWNER_WRITE)
    endif()
    message(STATUS "TLS: geliştirme sertifika makamı ${RVZ_TLS_KOK}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${RVZ_TLS_KOK})
file(READ ${RVZ_TLS_KOK} RVZ_TLS_KOK_PEM)
if(NOT RVZ_TLS_KOK_PEM MATCHES "-----BEGIN CERTIFICATE-----")
    message(FATAL_ERROR "${RVZ_TLS_KOK} bir PEM sertifikası değil")
endif()
file(CONFIGURE OUTPUT ${RVZ_TLS_DIZINI}/dagitici_koku.cpp CONTENT
"// Written by the build from ${RVZ_TLS_KOK}.
namespace rvz::app {
extern const char kDagiticiKoku[];
const char kDagiticiKoku[] = R\"PEM(${RVZ_TLS_KOK_PEM})PEM\";
} // namespace rvz::app
")
