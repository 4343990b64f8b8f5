# Writes the packaged configuration file from the server's own option list (`--help`), so that
# every command-line setting has its key: cmake -DSUNUCU=... -DCIKTI=... -P ayar_dosyasi_uret.cmake
# The settings a packaged server needs are set; the rest are shown commented, with their defaults.
execute_process(COMMAND ${SUNUCU} --help OUTPUT_VARIABLE yardim RESULT_VARIABLE sonuc)
if(NOT sonuc EQUAL 0)
    message(FATAL_ERROR "${SUNUCU} --help çalışmadı")
endif()
set(kurulu_listen "0.0.0.0")
set(kurulu_port "9090")
set(kurulu_db "/var/lib/ruvizezevuv/ruvizezevuv.db")
set(kurulu_tls-cert "/etc/ruvizezevuv/sunucu.pem")
set(kurulu_tls-key "/etc/ruvizezevuv/sunucu-gizli.pem")

set(metin "# /etc/ruvizezevuv/ruvizezevuv-server.conf: ruvizezevuv-server ayarları.
#
# Her satır 'anahtar = değer' biçimindedir ve komut satırındaki '--anahtar değer' seçeneğinin
# aynısıdır; açma/kapama seçenekleri 'anahtar = true' ya da 'anahtar = false' yazılır. Değerin
# başındaki ve sonundaki boşluklar atılır; boşluk ya da '#' taşıyan bir değer çift tırnak içine
# yazılır. '#' ya da ';' ile başlayan satırlar yorumdur. Komut satırında verilen bir seçenek bu
# dosyadakini ezer. Hatalı bir satırda sunucu başlamaz ve dosya adını, satırı ve nedeni yazar.
# Değişiklikten sonra: systemctl restart ruvizezevuv-server
")
# A CMake list splits at ';' and stops splitting inside '[...]': keep those out of the way.
string(REPLACE ";" "@NOKTALI@" yardim "${yardim}")
string(REPLACE "[" "@AC@" yardim "${yardim}")
string(REPLACE "]" "@KAPA@" yardim "${yardim}")
string(REPLACE "\n" ";" satirlar "${yardim}")
set(anahtar "")
macro(yaz)
    if(anahtar)
        string(APPEND metin "\n# ${aciklama}\n")
        if(DEFINED kurulu_${anahtar})
            string(APPEND metin "${anahtar} = ${kurulu_${anahtar}}\n")
        elseif(NOT deger_adi)
            string(APPEND metin "#${anahtar} = false\n")
        else()
            set(varsayilan "")
            if(aciklama MATCHES "varsayılan ([^ ,);]+)[,);]")
                set(varsayilan "${CMAKE_MATCH_1}")
            endif()
            string(APPEND metin "#${anahtar} = ${varsayilan}\n")
        endif()
    endif()
    set(anahtar "")
endmacro()
foreach(satir IN LISTS satirlar)
    string(REPLACE "@NOKTALI@" ";" satir "${satir}")
    string(REPLACE "@AC@" "[" satir "${satir}")
    string(REPLACE "@KAPA@" "]" satir "${satir}")
    if(satir MATCHES "^  --([a-z0-9-]+)( [^ ]+)?  +(.*)$")
        set(yeni_anahtar "${CMAKE_MATCH_1}")
        set(yeni_deger_adi "${CMAKE_MATCH_2}")
        set(yeni_aciklama "${CMAKE_MATCH_3}")
        yaz()
        set(anahtar "${yeni_anahtar}")
        set(deger_adi "${yeni_deger_adi}")
        set(aciklama "${yeni_aciklama}")
        if(anahtar STREQUAL "config" OR anahtar STREQUAL "help")
            set(anahtar "")
        endif()
    elseif(anahtar AND satir MATCHES "^      +([^ -].*)$")
        string(APPEND aciklama " ${CMAKE_MATCH_1}")
    else()
        yaz()
    endif()
endforeach()
yaz()
file(WRITE ${CIKTI} "${metin}")
