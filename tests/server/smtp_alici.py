#!/usr/bin/python3
"""A real SMTP server on a loopback port for the mail delivery tests (aiosmtpd).

Every message it accepts is written to DIR as one JSON file, decoded by Python's own mail
parser: the envelope, the header names in order, the decoded Subject, Reply-To, Message-ID
and Date, and the decoded text body. The first line on standard output is "hazir PORT".

    smtp_alici.py --port 0 --dizin DIR [--kullanici U --parola P]

With --kullanici the server asks for AUTH (PLAIN or LOGIN, without TLS) before MAIL.
"""
import argparse
import asyncio
import email
import email.policy
import json
import os
import time

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


class Isleyici:
    def __init__(self, dizin):
        self.dizin = dizin

    async def handle_DATA(self, server, session, envelope):
        ham = envelope.original_content or envelope.content
        ileti = email.message_from_bytes(ham, policy=email.policy.default)
        kayit = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "basliklar": [ad for ad, _ in ileti.items()],
            "subject": str(ileti.get("Subject", "")),
            "reply_to": str(ileti.get("Reply-To", "")),
            "message_id": str(ileti.get("Message-ID", "")),
            "date": str(ileti.get("Date", "")),
            "content_type": ileti.get_content_type(),
            "charset": ileti.get_content_charset(),
            "govde": ileti.get_content(),
        }
        ad = os.path.join(self.dizin, "%020d.json" % time.time_ns())
        with open(ad + ".tmp", "w", encoding="utf-8") as f:
            json.dump(kayit, f, ensure_ascii=False)
        os.rename(ad + ".tmp", ad)
        return "250 OK"


def dogrulayici(kullanici, parola):
    def dogrula(server, session, envelope, mechanism, auth_data):
        gecerli = (isinstance(auth_data, LoginPassword) and auth_data.login == kullanici.encode()
                   and auth_data.password == parola.encode())
        return AuthResult(success=gecerli, handled=False)
    return dogrula


async def calis(port, dizin, kullanici, parola):
    isleyici = Isleyici(dizin)
    ek = {}
    if kullanici:
        ek = dict(authenticator=dogrulayici(kullanici, parola), auth_required=True,
                  auth_require_tls=False)
    dongu = asyncio.get_running_loop()
    sunucu = await dongu.create_server(
        lambda: SMTP(isleyici, hostname="alici.test", decode_data=False, **ek), "127.0.0.1", port,
        reuse_address=True)
    print("hazir", sunucu.sockets[0].getsockname()[1], flush=True)
    await sunucu.serve_forever()


if __name__ == "__main__":
    a = argparse.ArgumentParser()
    a.add_argument("--port", type=int, default=0)
    a.add_argument("--dizin", required=True)
    a.add_argument("--kullanici")
    a.add_argument("--parola")
    s = a.parse_args()
    asyncio.run(calis(s.port, s.dizin, s.kullanici, s.parola))
