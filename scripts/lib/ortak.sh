# Shared by scripts/test and scripts/demo.
kok="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

# Installs the Debian packages listed in scripts/lib/paketler that are missing.
paketleri_kur() {
    local eksik=()
    while read -r paket; do
        case "$paket" in ''|'#'*) continue ;; esac
        dpkg-query -W -f='${Status}' "$paket" 2>/dev/null | grep -q 'install ok installed' || eksik+=("$paket")
    done < "$kok/scripts/lib/paketler"
    [ ${#eksik[@]} -eq 0 ] && return 0
    echo "Kuruluyor: ${eksik[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${eksik[@]}"
}

# Configures and builds everything into build/.
# Tools from npm's registry that Debian does not package, each at a version known to work here, in
# build-araclar/ (kept between runs): redocly lints the integration API's OpenAPI document.
araclari_kur() {
    local redocly="$kok/build-araclar/redocly"
    [ -x "$redocly/node_modules/.bin/redocly" ] && return 0
    mkdir -p "$redocly"
    npm install --silent --no-audit --no-fund --prefix "$redocly" @redocly/cli@2.77.0 >/dev/null
}

derle() {
    cmake -S "$kok" -B "$kok/build" -G Ninja >/dev/null
    cmake --build "$kok/build"
}

# The remote and server tests, built by g++ with address and undefined-behaviour sanitizers
# into build-asan/ (only these targets; the main build is untouched).
sanitizer_testleri=(remote_test sunucu_cekirdek_test sunucu_is_birim_test sunucu_is_test sunucu_posta_test
                   sunucu_yapilandirma_test sunucu_api_test)
sanitizer_derle() {
    cmake -S "$kok" -B "$kok/build-asan" -G Ninja -DRUVIZEZEVUV_SANITIZE=ON >/dev/null
    cmake --build "$kok/build-asan" --target "${sanitizer_testleri[@]}"
}
sanitizer_calistir() {
    local t
    for t in "${sanitizer_testleri[@]}"; do
        echo "== $t (address, undefined)"
        ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1 \
        LSAN_OPTIONS="suppressions=$kok/scripts/lib/lsan.supp:print_suppressions=0" \
        UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
            "$kok/build-asan/bin/$t" --gtest_brief=1 || return 1
    done
}

# The libFuzzer targets of tests/fuzz, built by clang into build-fuzz/.
fuzz_hedefleri=(cerceve kayit dagitici)
fuzz_derle() {
    CC=clang-14 CXX=clang++-14 cmake -S "$kok" -B "$kok/build-fuzz" -G Ninja -DRUVIZEZEVUV_FUZZ=ON >/dev/null
    cmake --build "$kok/build-fuzz" --target "${fuzz_hedefleri[@]/#/fuzz_}"
}

# Runs one target for SANIYE seconds over its corpus in the tree (tests/fuzz/HEDEF/corpus),
# adding what it learns to a working corpus in build-fuzz/. An input that crashes, leaks or
# hangs is copied into the tree's corpus, so that every later run tries it first; the
# function then fails.
fuzz_calistir() {
    local hedef="$1" saniye="$2"
    local tohum="$kok/tests/fuzz/$hedef/corpus"
    local calisma="$kok/build-fuzz/calisma/$hedef" bulgu="$kok/build-fuzz/bulgular/$hedef"
    mkdir -p "$calisma" "$bulgu"
    rm -f "$bulgu"/crash-* "$bulgu"/leak-* "$bulgu"/timeout-* "$bulgu"/oom-*
    echo "== fuzz_$hedef, $saniye sn"
    if UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        LSAN_OPTIONS="suppressions=$kok/scripts/lib/lsan.supp:print_suppressions=0" \
        "$kok/build-fuzz/bin/fuzz_$hedef" \
        -max_total_time="$saniye" -timeout=60 -rss_limit_mb=2560 -max_len=8192 -print_final_stats=1 \
        -artifact_prefix="$bulgu/" "$calisma" "$tohum" >"$bulgu/son.log" 2>&1; then
        grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units|stat::peak_rss_mb)' "$bulgu/son.log" || true
        return 0
    fi
    tail -n 60 "$bulgu/son.log"
    local f
    for f in "$bulgu"/crash-* "$bulgu"/leak-* "$bulgu"/timeout-* "$bulgu"/oom-*; do
        [ -e "$f" ] || continue
        cp "$f" "$tohum/"
        echo "BULGU: $(basename "$f") -> tests/fuzz/$hedef/corpus/ (düzeltmeyle birlikte işleyin)"
    done
    return 1
}

# The client's self-extracting setup of build tree DERLEME, as the update download wants it:
# CIKTI/linux/RuvizezeVuvSetup.run, its manifest RuvizezeVuvSetup.run.manifest (the build's
# version, the setup's length and SHA-256; docs/client.md) and the Ed25519 signatures of both,
# RuvizezeVuvSetup.run.manifest.sig and RuvizezeVuvSetup.run.sig (which clients older than the
# manifest still check), signed with the private key GIZLI (PEM; the build's development key when
# empty).
kurulum_paketle() {
    local derleme="$1" cikti="$2" gizli="${3:-}"
    if [ -z "$gizli" ]; then
        gizli="$derleme/imza/gelistirme-gizli.pem"
        echo "UYARI: RUVIZEZEVUV_IMZA_GIZLI verilmedi; kurulum bu derlemenin geliştirme anahtarıyla imzalanıyor" \
            "(yalnızca deneme için, dağıtılmaz)." >&2
    fi
    local kurulum="$cikti/linux/RuvizezeVuvSetup.run" surum dosya
    surum="$(sed -n 's/^RUVIZEZEVUV_SURUM:[A-Z]*=//p' "$derleme/CMakeCache.txt")"
    [[ "$surum" =~ ^[1-9][0-9]*$ ]] || {
        echo "Derlemenin sürümü okunamadı ($derleme/CMakeCache.txt, RUVIZEZEVUV_SURUM): '$surum'" >&2
        return 1
    }
    mkdir -p "$cikti/linux"
    (cd "$derleme" && cpack -G STGZ -B "$derleme/paket-cikti" >/dev/null)
    mv -f "$derleme/paket-cikti/RuvizezeVuvSetup.sh" "$kurulum"
    chmod 0755 "$kurulum"
    printf 'surum=%s\nuzunluk=%s\nsha256=%s\n' "$surum" "$(stat -c %s "$kurulum")" \
        "$(sha256sum "$kurulum" | cut -d' ' -f1)" >"$kurulum.manifest"
    for dosya in "$kurulum" "$kurulum.manifest"; do
        openssl pkeyutl -sign -inkey "$gizli" -rawin -in "$dosya" -out "$dosya.sig"
        # A key that does not match the one built into the client would make every update fail.
        openssl pkeyutl -verify -pubin -inkey "$derleme/imza/kurulum-acik.pem" -rawin \
            -in "$dosya" -sigfile "$dosya.sig" >/dev/null || {
            echo "İmza, istemcideki açık anahtarla doğrulanamadı: $gizli bu derlemenin anahtarı değil." >&2
            return 1
        }
    done
}

# The Debian packages and the signed setup of build/ into build/paketler/ (scripts/package).
paketle() {
    local cikti="$kok/build/paketler"
    rm -rf "$cikti"
    mkdir -p "$cikti"
    (cd "$kok/build" && cpack -G DEB -B "$kok/build/paket-cikti" >/dev/null)
    mv -f "$kok/build/paket-cikti"/*.deb "$cikti/"
    kurulum_paketle "$kok/build" "$cikti" "${RUVIZEZEVUV_IMZA_GIZLI:-}"
}
