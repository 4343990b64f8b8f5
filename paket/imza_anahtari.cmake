# The public key the client checks a downloaded setup against. A distributor builds with
# -DRUVIZEZEVUV_IMZA_ACIK_ANAHTAR=its-public-key.pem; without it the build makes a development
# key pair in build/imza/ (never shipped, never committed) and signs the demo setups with it.
set(RUVIZEZEVUV_IMZA_ACIK_ANAHTAR "" CACHE FILEPATH
    "Ed25519 public key (PEM) of the distributor that setups must be signed with; empty: a development key pair in the build tree")

find_program(OPENSSL_PROGRAMI openssl REQUIRED)
set(RVZ_IMZA_DIZINI ${CMAKE_BINARY_DIR}/imza)
file(MAKE_DIRECTORY ${RVZ_IMZA_DIZINI})
if(RUVIZEZEVUV_IMZA_ACIK_ANAHTAR)
    set(RVZ_IMZA_ACIK ${RUVIZEZEVUV_IMZA_ACIK_ANAHTAR})
else()
    set(RVZ_IMZA_GIZLI ${RVZ_IMZA_DIZINI}/gelistirme-gizli.pem)
    set(RVZ_IMZA_ACIK ${RVZ_IMZA_DIZINI}/gelistirme-acik.pem)
    if(NOT EXISTS ${RVZ_IMZA_GIZLI})
        execute_process(COMMAND ${OPENSSL_PROGRAMI} genpkey -algorithm ed25519 -out ${RVZ_IMZA_GIZLI}
                        RESULT_VARIABLE sonuc ERROR_VARIABLE hata)
        if(NOT sonuc EQUAL 0)
            message(FATAL_ERROR "Geliştirme imza anahtarı üretilemedi: ${hata}")
        endif()
        file(CHMOD ${RVZ_IMZA_GIZLI} PERMISSIONS OWNER_READ OWNER_WRITE)
        file(REMOVE ${RVZ_IMZA_ACIK})
    endif()
    if(NOT EXISTS ${RVZ_IMZA_ACIK})
        execute_process(COMMAND ${OPENSSL_PROGRAMI} pkey -in ${RVZ_IMZA_GIZLI} -pubout -out ${RVZ_IMZA_ACIK}
                        RESULT_VARIABLE sonuc)
    endif()
    message(STATUS "Kurulum imzası: geliştirme anahtarı ${RVZ_IMZA_GIZLI}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${RVZ_IMZA_ACIK})
# The key this build checks against, for scripts that sign a setup to check their signature.
configure_file(${RVZ_IMZA_ACIK} ${RVZ_IMZA_DIZINI}/kurulum-acik.pem COPYONLY)

execute_process(COMMAND ${OPENSSL_PROGRAMI} pkey -pubin -in ${RVZ_IMZA_ACIK} -outform DER
                        -out ${RVZ_IMZA_DIZINI}/acik.der RESULT_VARIABLE sonuc ERROR_VARIABLE hata)
file(READ ${RVZ_IMZA_DIZINI}/acik.der RVZ_ACIK_DER HEX)
# An Ed25519 SubjectPublicKeyInfo: a fixed 12-byte prefix, then the 32-byte key.
string(LENGTH "${RVZ_ACIK_DER}" uzunluk)
if(NOT sonuc EQUAL 0 OR NOT uzunluk EQUAL 88 OR NOT RVZ_ACIK_DER MATCHES "^302a300506032b6570032100")
    message(FATAL_ERROR "${RVZ_IMZA_ACIK} bir Ed25519 açık anahtarı değil ${hata}")
endif()
string(SUBSTRING "${RVZ_ACIK_DER}" 24 64 RVZ_ACIK_HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," RVZ_ACIK_BAYTLAR "${RVZ_ACIK_HEX}")
file(CONFIGURE OUTPUT ${RVZ_IMZA_DIZINI}/kurulum_anahtari.cpp CONTENT
"// Written by the build from ${RVZ_IMZA_ACIK}.
namespace rvz::notices {
extern const unsigned char kKurulumAcikAnahtari[32];
const unsigned char kKurulumAcikAnahtari[32] = {${RVZ_ACIK_BAYTLAR}};
} // namespace rvz::notices
")
