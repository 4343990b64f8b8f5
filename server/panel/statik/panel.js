// The back office's only script: pictures chosen in a form travel as base64 in a hidden field, and
// the orders' list shows new orders without a reload.
"use strict";

function resmiOku(dosya) {
  return new Promise(function (tamam, hata) {
    const okuyucu = new FileReader();
    okuyucu.onload = function () {
      const metin = String(okuyucu.result);
      tamam(metin.substring(metin.indexOf(",") + 1));
    };
    okuyucu.onerror = function () { hata(okuyucu.error); };
    okuyucu.readAsDataURL(dosya);
  });
}

document.addEventListener("submit", function (olay) {
  const form = olay.target;
  if (!form.matches("form[data-resimli]") || form.dataset.hazir === "1")
    return;
  olay.preventDefault();
  const alanlar = Array.from(form.querySelectorAll("input[type=file][data-alan]"));
  Promise.all(alanlar.map(function (g) {
    const gizli = form.querySelector("input[type=hidden][name='" + g.dataset.alan + "']");
    if (!g.files.length) { gizli.value = ""; return Promise.resolve(); }
    return resmiOku(g.files[0]).then(function (b64) { gizli.value = b64; });
  })).then(function () {
    form.dataset.hazir = "1";
    form.submit();
  });
});

document.addEventListener("submit", function (olay) {
  const form = olay.target;
  if (form.dataset.onay && !window.confirm(form.dataset.onay))
    olay.preventDefault();
}, true);

// The orders' list asks every few seconds for the newest order; when one came, the table is read
// again with the same filters and the new rows are marked.
(function () {
  const tablo = document.getElementById("siparis-tablosu");
  if (!tablo)
    return;
  const sorgu = window.location.search;
  const baslik = document.title;
  let gelen = 0;
  document.addEventListener("visibilitychange", function () {
    if (!document.hidden) {
      gelen = 0;
      document.title = baslik;
    }
  });
  function bak() {
    fetch("/yonetim/siparisler/son" + sorgu, { credentials: "same-origin", cache: "no-store" })
      .then(function (y) { return y.ok ? y.json() : null; })
      .then(function (j) {
        if (!j || j.son <= Number(tablo.dataset.son))
          return null;
        const onceki = Number(tablo.dataset.son);
        return fetch("/yonetim/siparisler/tablo" + sorgu, { credentials: "same-origin", cache: "no-store" })
          .then(function (y) { return y.ok ? y.text() : null; })
          .then(function (html) {
            if (html === null)
              return;
            tablo.innerHTML = html;
            tablo.dataset.son = String(j.son);
            const yeniler = [];
            tablo.querySelectorAll("tr[data-idno]").forEach(function (s) {
              if (Number(s.dataset.idno) > onceki) {
                s.classList.add("yeni");
                yeniler.push(s.dataset.idno);
              }
            });
            gelen += yeniler.length;
            // The tab's title tells an operator working elsewhere; it is put back when the page is seen.
            document.title = "(" + gelen + ") " + baslik;
            const duyuru = document.getElementById("yeni-siparis");
            if (duyuru)
              duyuru.textContent = "Yeni sipariş geldi: " + yeniler.join(", ") + " (" +
                new Date().toLocaleTimeString("tr-TR") + ").";
          });
      })
      .catch(function () {});
  }
  window.setInterval(bak, Number(tablo.dataset.aralik || 5000));
})();
