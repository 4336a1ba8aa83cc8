"""A game whose every file tells its version, installed on one side of a server and published on the other."""

import json
import shutil
import ssl
import subprocess
from types import SimpleNamespace

from harness import NO_DRAWING, SystemTest
from update_server import UpdateServer

import manifests
import update_folder

GAME = """
    from vantor2d import Director, FileUtils

    def __GameMain__():
        names = ["config/notes.txt", "ui/a b#c.txt", "maps/old.txt", "maps/new.txt"]
        print " ".join(["script %s:"] + [FileUtils.getDataFromFile(name) or "-" for name in names])
        Director.end()
"""


class UpdateTest(SystemTest):
    """The package holds version 1.0.0, and so does the server until a test publishes another."""

    def setUp(self):
        super().setUp()
        self.server = self.serve()
        self.install("1.0.0")
        self.publish("1.0.0")

    def serve(self, tls=None):
        server = UpdateServer(self.folder / "served", tls)
        self.addCleanup(server.close)
        return server

    def serve_with_own_certificate(self):
        """Replaces the server by an https one whose certificate nobody vouches for, and installs 1.0.0 for it.
        Gives the certificate's file, made as docs/shipping.md makes it."""
        certificate = self.folder / "certificate.pem"
        subprocess.run(["openssl", "req", "-x509", "-newkey", "ed25519", "-nodes", "-days", "30",
                        "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                        "-keyout", certificate, "-out", certificate],
                       check=True, capture_output=True)
        tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        tls.load_cert_chain(certificate)
        self.server = self.serve(tls)
        self.server.listen()
        self.install("1.0.0")
        return str(certificate)

    def build(self, folder, version, files=None):
        files = {"config/notes.txt": version, "ui/a b#c.txt": version, **(files or {})}
        shutil.rmtree(folder, ignore_errors=True)
        return self.make_package(GAME % version, files, version, self.server.address, folder)

    def install(self, version):
        self.build(self.package, version)

    def publish(self, version, files=None, edit=None):
        """The server changes in one step. `edit` may change the project manifest before that."""
        package = self.build(self.folder / "next", version, files)
        manifest = manifests.read(package)
        for name, entry in manifest["files"].items():
            entry["unzip"] = name.endswith(".zip")
        staged = self.folder / "staged"
        update_folder.build(SimpleNamespace(package=package, output=staged))
        if edit:
            edit(manifest)
        (staged / manifests.PROJECT).write_text(json.dumps(manifest))
        self.server.folder.mkdir(exist_ok=True)
        shutil.copytree(staged / version, self.server.folder / version, dirs_exist_ok=True)
        for name in (manifests.PROJECT, manifests.VERSION):
            (staged / name).replace(self.server.folder / name)

    def launch(self, **environment):
        return self.play("--headless", "--fixed-step", **NO_DRAWING, **environment)

    def assert_plays(self, version, player=None, maps="- -"):
        player = (player or self.launch()).finish()
        self.assertEqual(player.printed, [f"script {version}: {version} {version} {maps}"], player.log)
        self.assertEqual(manifests.read(self.writable)["version"], version)
        return player

    def assert_keeps_failing(self, message):
        player = self.launch()
        player.wait_for(message, times=2)
        self.assertNotIn("Initialize", player.stop().log)
        self.assertEqual(manifests.read(self.writable)["version"], "1.0.0")
        return player
