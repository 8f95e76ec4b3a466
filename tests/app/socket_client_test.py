#!/usr/bin/python3
"""Drives a running calculator window over its test socket, as a test
station's script would: keys as command bytes, the replies byte for byte,
the echo of a mouse click, one client at a time, a second emulator beside
the first, a stale socket file, and a client of another user.

Started by app_socket_host, which hosts the window and clicks keys when
asked ("click <code>" on standard output, answered with "clicked")."""
import argparse
import os
import pwd
import shutil
import socket
import stat
import subprocess
import sys
import time

RESULTS = {"passed": 0, "failed": 0, "skipped": 0}


def check(name, condition, detail=""):
    RESULTS["passed" if condition else "failed"] += 1
    if not condition:
        print(f"FAILED: {name} {detail}", file=sys.stderr)


def connect(path, timeout=5.0):
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    s.settimeout(timeout)
    s.connect(path)
    return s


def read_exactly(s, n, timeout=5.0):
    s.settimeout(timeout)
    data = b""
    try:
        while len(data) < n:
            chunk = s.recv(n - len(data))
            if not chunk:
                break
            data += chunk
    except socket.timeout:
        pass
    return data


def closed_by_server(s, timeout=3.0):
    s.settimeout(timeout)
    try:
        return s.recv(1) == b""
    except (socket.timeout, ConnectionResetError):
        return False


def counted(text):
    return bytes([len(text)]) + text.encode()


def ping(s):
    s.sendall(bytes([255]))
    return read_exactly(s, 1) == bytes([130])


def wait_for_file(path, seconds=20.0):
    deadline = time.time() + seconds
    while time.time() < deadline:
        if os.path.exists(path):
            return True
        time.sleep(0.05)
    return False


def start_emulator(zentra, runtime):
    env = dict(os.environ, XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="offscreen")
    return subprocess.Popen([zentra], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def protocol(path):
    s = connect(path)
    # 1 2 + 3 = as command bytes (KeyCodes 31, 32, 40, 33, 39), then 128.
    s.sendall(bytes([31, 32, 40, 33, 39, 128]))
    head = read_exactly(s, 2)
    check("128 starts with 128", head[:1] == bytes([128]), head)
    top = read_exactly(s, head[1]) if len(head) == 2 else b""
    rest = read_exactly(s, 1 + 5 + 1 + 10 + 1)
    check("128 number line", rest[:6] == counted("15.00"), rest)
    indicators = rest[7:17]
    check("128 indicators", rest[6] == 10 and set(indicators) <= set(b"01"), rest)
    check("128 ends with 255", rest[-1:] == bytes([255]), rest)
    check("128 top line is text", all(32 <= b < 127 for b in top), top)

    s.sendall(bytes([129]))
    check("129", read_exactly(s, 8) == bytes([129]) + counted("15.00") + bytes([255]))
    # 130 answers nothing: the next byte is 255's answer.
    s.sendall(bytes([130, 255]))
    check("130 silent, 255 answers 130", read_exactly(s, 1) == bytes([130]))
    s.sendall(bytes([131]))
    refreshed = read_exactly(s, 83)
    s.sendall(bytes([132]))
    image = read_exactly(s, 83)
    check("131 header", refreshed[:3] == bytes([131, 80, 0]), refreshed[:3])
    check("132 header and size", image[:3] == bytes([132, 80, 0]) and len(image) == 83, image[:3])
    check("131 and 132 send the same image", refreshed[3:] == image[3:])
    check("image words use 40 bits", all(image[3 + 8 * w + 5:3 + 8 * w + 8] == b"\0\0\0" for w in range(10)))
    s.sendall(bytes([133]))
    check("133", read_exactly(s, 19) == bytes([133, 16, 0, 1, 0, 0, 0x20, 1, 2, 0x21, 0x71]) + b"PC Pelam")
    s.sendall(bytes([124, 127, 134, 200, 254, 255]))
    check("unused codes are silent", read_exactly(s, 1) == bytes([130]) and read_exactly(s, 1, 0.2) == b"")

    # A key clicked with the mouse is echoed as one byte.
    print("click 19", flush=True)
    answer = sys.stdin.readline().strip()
    check("click done", answer == "clicked", answer)
    check("echo of a mouse click", read_exactly(s, 1) == bytes([19]))
    return s


def one_client_at_a_time(path, first):
    second = connect(path)
    check("second client refused", closed_by_server(second))
    second.close()
    check("first client works on", ping(first))
    first.close()
    again = connect(path)
    check("reconnect served", ping(again))
    again.close()


def second_emulator_and_stale_file(path, zentra):
    runtime = os.path.dirname(path)
    second_path = os.path.join(runtime, "Zentra_1")
    check("the first emulator serves Zentra", os.path.basename(path) == "Zentra", path)
    check("Zentra_1 is free before the second starts", not os.path.exists(second_path))
    emulator = start_emulator(zentra, runtime)
    try:
        check("second emulator serves Zentra_1", wait_for_file(second_path))
        s = connect(second_path)
        check("second emulator answers", ping(s))
        s.close()
        first = connect(path)
        check("first emulator keeps Zentra", ping(first))
        first.close()
    finally:
        emulator.kill()  # as in a crash: the socket file stays
        emulator.wait()
    check("a crash leaves the file", os.path.exists(second_path))
    emulator = start_emulator(zentra, runtime)
    try:
        served = False
        deadline = time.time() + 20
        while time.time() < deadline and not served:
            try:
                s = connect(second_path, 1.0)
                served = ping(s)
                s.close()
            except OSError:
                time.sleep(0.05)
        check("stale Zentra_1 replaced by a new emulator", served)
        check("no Zentra_2 taken", not os.path.exists(os.path.join(runtime, "Zentra_2")))
    finally:
        emulator.terminate()
        emulator.wait()


def another_user(path):
    if os.geteuid() != 0:
        RESULTS["skipped"] += 1
        print("another user: skipped (not root)")
        return
    try:
        nobody = pwd.getpwnam("nobody")
    except KeyError:
        RESULTS["skipped"] += 1
        print("another user: skipped (no user nobody)")
        return
    if shutil.which("setpriv"):
        prefix = ["setpriv", f"--reuid={nobody.pw_uid}", f"--regid={nobody.pw_gid}", "--clear-groups"]
    elif shutil.which("runuser"):
        prefix = ["runuser", "-u", "nobody", "--"]
    else:
        RESULTS["skipped"] += 1
        print("another user: skipped (neither setpriv nor runuser)")
        return
    probe = (
        "import socket,sys\n"
        "s=socket.socket(socket.AF_UNIX)\n"
        "s.settimeout(3)\n"
        "try:\n"
        "    s.connect(sys.argv[1])\n"
        "except PermissionError:\n"
        "    print('denied'); sys.exit(0)\n"
        "try:\n"
        "    s.sendall(bytes([255]))\n"
        "    print('answered' if s.recv(1) else 'closed')\n"
        "except (BrokenPipeError, ConnectionResetError):\n"
        "    print('closed')\n"
        "except socket.timeout:\n"
        "    print('no answer')\n"
    )

    def as_nobody():
        run = subprocess.run(prefix + [sys.executable, "-c", probe, path], capture_output=True, text=True, timeout=30)
        return run.stdout.strip() or run.stderr.strip()[-300:]

    check("the file keeps other users out", as_nobody() == "denied")
    # Even with the file opened up, the server checks who connects.
    changed = []
    folder = os.path.dirname(path)
    while folder not in ("/", ""):
        mode = stat.S_IMODE(os.stat(folder).st_mode)
        if mode & 0o011 != 0o011:
            changed.append((folder, mode))
            os.chmod(folder, mode | 0o011)
        folder = os.path.dirname(folder)
    socket_mode = stat.S_IMODE(os.stat(path).st_mode)
    os.chmod(path, 0o666)
    try:
        answer = as_nobody()
        check("another user is refused by the server", answer == "closed", answer)
    finally:
        os.chmod(path, socket_mode)
        for folder, mode in changed:
            os.chmod(folder, mode)
    s = connect(path)
    check("the user is served after the refusal", ping(s))
    s.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--socket", required=True)
    parser.add_argument("--zentra", required=True)
    args = parser.parse_args()
    check("socket is private", stat.S_IMODE(os.stat(args.socket).st_mode) == 0o600)
    first = protocol(args.socket)
    one_client_at_a_time(args.socket, first)
    second_emulator_and_stale_file(args.socket, args.zentra)
    another_user(args.socket)
    print(f"socket client: {RESULTS['passed']} passed, {RESULTS['failed']} failed, {RESULTS['skipped']} skipped")
    return 1 if RESULTS["failed"] else 0


if __name__ == "__main__":
    sys.exit(main())
