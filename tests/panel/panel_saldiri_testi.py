#!/usr/bin/python3
"""Requests a browser would not send to the back office, straight over HTTP: no session or a made-up
one, a missing or forged form token, an operator's post to a manager's action, a file that is not a
picture or is too large, and script in text fields.

    panel_saldiri_testi.py SERVER CALL SCREENSHOT_DIR [unittest arguments]
"""
import base64
import html
import re
import unittest
import urllib.parse

import panel_ortak
from panel_ortak import BAYI, PERSONEL, PanelIstemcisi, form_anahtari, formlar, png

MiB = 1024 * 1024

BETIKLER = ["<script>alert(1)</script>", '"><img src=x onerror=alert(1)>']


def setUpModule():
    panel_ortak.sunucuyu_baslat()


def tearDownModule():
    panel_ortak.sunucuyu_durdur()


class PanelSaldiriTesti(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.sunucu = panel_ortak.SUNUCU
        cls.yonetici = cls.istemci("yonetici")
        cls.operator = cls.istemci("operator")

    @classmethod
    def istemci(cls, rol):
        i = PanelIstemcisi(cls.sunucu.api_port)
        i.giris(*PERSONEL[rol])
        return i

    # --- helpers -----------------------------------------------------------------------------

    def sayfa(self, yol, istemci=None):
        y = (istemci or self.yonetici).al(yol)
        self.assertEqual(y.durum, 200, "%s: %d %s" % (yol, y.durum, y.bildirim()))
        return y

    def form(self, yol, kimlik):
        return formlar(self.sayfa(yol)).form(kimlik)

    def yonlendirir(self, y, hedef):
        self.assertTrue(300 <= y.durum < 400, "yönlendirme yerine %d" % y.durum)
        self.assertTrue((y.baslik("Location") or "").endswith(hedef), y.baslik("Location"))

    def politika_var(self, y):
        politika = y.baslik("Content-Security-Policy") or ""
        self.assertIn("script-src 'self'", politika)

    def kayan_yazi_gonder(self, istemci, yazi, csrf):
        f = self.form("/yonetim/icerik", "kayan-yazi-formu")
        alanlar = dict(f["alanlar"], **{f["kimlikler"]["kayan-yazi"]: yazi})
        if csrf is None:
            alanlar.pop("csrf", None)
        else:
            alanlar["csrf"] = csrf
        return istemci.gonder(f["action"], alanlar)

    def icerik_sayfasi(self):
        return self.sayfa("/yonetim/icerik").govde

    def duyuru_gonder(self, baslik, resim, istemci=None):
        """Posts the announcement form as the page's script would: the picture as base64 in the
        hidden field its file input names."""
        f = self.form("/yonetim/icerik", "duyuru-ekle")
        self.assertIn("duyuru-resim", f["dosya_alanlari"], "#duyuru-resim bir gizli alana (data-alan) yazmıyor")
        alanlar = dict(f["alanlar"])
        alanlar[f["kimlikler"]["duyuru-baslik"]] = baslik
        alanlar[f["kimlikler"]["duyuru-arama"]] = "YAĞ FİLTRESİ"
        alanlar[f["dosya_alanlari"]["duyuru-resim"]] = base64.b64encode(resim).decode()
        return (istemci or self.yonetici).gonder(f["action"], alanlar)

    # --- tests -------------------------------------------------------------------------------

    def test_giris_ve_oturum_cerezi(self):
        y = PanelIstemcisi(self.sunucu.api_port).gonder("/yonetim/giris", {"ad": "YONETICI", "sifre": "yanlis"},
                                                        cerez=None)
        self.assertEqual(y.durum, 401)
        self.assertTrue(y.bildirim())
        self.assertIsNone(y.baslik("Set-Cookie"))
        self.politika_var(y)

        y = PanelIstemcisi(self.sunucu.api_port).giris(*PERSONEL["yonetici"])
        nitelikler = {p.strip().split("=")[0].lower(): p.strip() for p in y.baslik("Set-Cookie").split(";")[1:]}
        self.assertIn("secure", nitelikler)
        self.assertIn("httponly", nitelikler)
        self.assertEqual(nitelikler.get("samesite", "").lower(), "samesite=strict")

    def test_oturumsuz_istek_girise_doner(self):
        bul = re.search(r'<a[^>]*id="xlsx-indir"[^>]*href="([^"]*)"|<a[^>]*href="([^"]*)"[^>]*id="xlsx-indir"',
                        self.sayfa("/yonetim/siparisler").govde)
        self.assertTrue(bul, "a#xlsx-indir yok")
        xlsx = urllib.parse.urljoin("/yonetim/siparisler", html.unescape(bul.group(1) or bul.group(2)))
        kayan = self.form("/yonetim/icerik", "kayan-yazi-formu")
        yazi = "Oturumsuz kayan yazı"
        cikan = self.istemci("yonetici")
        y = cikan.gonder("/yonetim/cikis", {"csrf": form_anahtari(self.sayfa("/yonetim/kayitlar", cikan))})
        self.yonlendirir(y, "/yonetim/giris")

        cerezler = [("çerezsiz", None), ("uydurma çerez", "0" * 64), ("çıkılmış oturum", cikan.cerez)]
        for ad, cerez in cerezler:
            for yol in ("/yonetim/kayitlar", "/yonetim/bayiler/1", "/yonetim/siparisler", xlsx):
                with self.subTest(cerez=ad, yontem="GET", yol=yol):
                    y = self.yonetici.al(yol, cerez=cerez)
                    self.yonlendirir(y, "/yonetim/giris")
                    self.politika_var(y)
            with self.subTest(cerez=ad, yontem="POST", yol=kayan["action"]):
                y = self.yonetici.gonder(kayan["action"], {"csrf": "x", kayan["kimlikler"]["kayan-yazi"]: yazi},
                                         cerez=cerez)
                self.assertEqual(y.durum, 401)
        self.assertNotEqual(self.sunucu.cagir_json("KayanYaziGetir"), yazi)

    def test_form_anahtari_olmayan_post_reddedilir(self):
        anahtarlar = [
            ("anahtarsız", None),
            ("uydurma", "0" * 64),
            ("boş", ""),
            ("başka oturumun", form_anahtari(self.sayfa("/yonetim/kayitlar", self.operator))),
        ]
        for ad, csrf in anahtarlar:
            with self.subTest(anahtar=ad):
                yazi = "Anahtar denemesi: %s" % ad
                y = self.kayan_yazi_gonder(self.yonetici, yazi, csrf)
                self.assertEqual(y.durum, 403)
                self.assertTrue(y.bildirim())
                self.assertNotIn(html.escape(yazi, quote=False), self.icerik_sayfasi())
                self.assertNotEqual(self.sunucu.cagir_json("KayanYaziGetir"), yazi)

    def test_operator_yonetici_islemini_yapamaz(self):
        csrf = form_anahtari(self.sayfa("/yonetim/kayitlar", self.operator))
        bayi_sayfasi = "/yonetim/bayiler/%d" % BAYI["carino"]

        def iskonto():
            f = formlar(self.sayfa(bayi_sayfasi)).form("bayi-formu")
            return f, f["alanlar"][f["kimlikler"]["isk1"]]

        with self.subTest(islem="kayan yazı"):
            yazi = "Operatörün kayan yazısı"
            y = self.kayan_yazi_gonder(self.operator, yazi, csrf)
            self.assertEqual(y.durum, 403)
            self.assertNotIn(yazi, self.icerik_sayfasi())

        with self.subTest(islem="bayi iskontosu"):
            f, once = iskonto()
            alanlar = dict(f["alanlar"], csrf=csrf, **{f["kimlikler"]["isk1"]: "99"})
            y = self.operator.gonder(f["action"] or bayi_sayfasi, alanlar)
            self.assertEqual(y.durum, 403)
            self.assertEqual(iskonto()[1], once)

        for yol in ("/yonetim/icerik", "/yonetim/denetim"):
            with self.subTest(islem="GET " + yol):
                self.assertEqual(self.operator.al(yol).durum, 403)

    def test_resim_yuklemesi(self):
        durumlar = [
            # name, file, taken, what the refusal says
            ("resim olmayan dosya", b"Bu bir resim degil.\n", False, r"(?i)resim|resmi"),
            ("PNG imzası eksik", png()[1:], False, r"(?i)resim|resmi"),
            ("2 MiB'tan bir bayt büyük", png(boy=2 * MiB + 1), False, r"2 MiB"),
            ("tam 2 MiB", png(boy=2 * MiB), True, None),
        ]
        for ad, resim, alinir, neden in durumlar:
            with self.subTest(resim=ad):
                baslik = "Resim denemesi: %s" % ad
                y = self.duyuru_gonder(baslik, resim)
                if alinir:
                    self.assertTrue(300 <= y.durum < 400, "%d %s" % (y.durum, y.bildirim()))
                    self.assertIn(html.escape(baslik), self.icerik_sayfasi())
                else:
                    self.assertTrue(400 <= y.durum < 500, "%d" % y.durum)
                    self.assertRegex(y.bildirim() or "", neden)
                    self.assertNotIn(html.escape(baslik), self.icerik_sayfasi())

    def test_metin_alanlarindaki_betik_kacisli_gosterilir(self):
        def duyuru(betik):
            y = self.duyuru_gonder(betik, png())
            self.assertTrue(300 <= y.durum < 400, "%d %s" % (y.durum, y.bildirim()))
            return self.yonetici.al("/yonetim/icerik"), True

        def kayan_yazi(betik):
            y = self.kayan_yazi_gonder(self.yonetici, betik, form_anahtari(self.sayfa("/yonetim/icerik")))
            self.assertTrue(300 <= y.durum < 400, "%d %s" % (y.durum, y.bildirim()))
            return self.yonetici.al("/yonetim/icerik"), True

        def bayi_arama(betik):
            # The search may or may not be written back into the page; either way never as markup.
            return self.yonetici.al("/yonetim/bayiler?ara=" + urllib.parse.quote(betik)), False

        for alan, goster in (("duyuru başlığı", duyuru), ("kayan yazı", kayan_yazi), ("bayi arama", bayi_arama)):
            for betik in BETIKLER:
                with self.subTest(alan=alan, betik=betik):
                    y, gorunmeli = goster(betik)
                    self.assertEqual(y.durum, 200)
                    self.assertNotIn(betik, y.govde)
                    if gorunmeli:
                        self.assertIn(betik, html.unescape(y.govde), "metin sayfada hiç görünmüyor")
                    self.politika_var(y)


if __name__ == "__main__":
    panel_ortak.calistir(panel_ortak.arguman_al())
