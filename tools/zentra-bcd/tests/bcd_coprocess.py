"""Drives a built zentra-bcd as a coprocess: one line out, one line back."""
import subprocess


class Bcd:
    def __init__(self, program):
        self.proc = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, bufsize=0)

    def ask(self, line):
        """Sends one line and waits for its answer: only works if the tool flushes every line."""
        data = line if isinstance(line, bytes) else line.encode()
        self.proc.stdin.write(data + b"\n")
        self.proc.stdin.flush()
        answer = self.proc.stdout.readline()
        if not answer:
            raise RuntimeError("zentra-bcd ended on %r (exit %s)" % (line, self.proc.poll()))
        return answer.decode().rstrip("\n")

    def ask_many(self, lines, chunk=500):
        """Answers for many lines, written in chunks so that no pipe fills."""
        answers = []
        for start in range(0, len(lines), chunk):
            part = lines[start:start + chunk]
            self.proc.stdin.write(("\n".join(part) + "\n").encode())
            self.proc.stdin.flush()
            for line in part:
                answer = self.proc.stdout.readline()
                if not answer:
                    raise RuntimeError("zentra-bcd ended on %r" % line)
                answers.append(answer.decode().rstrip("\n"))
        return answers

    def close(self):
        self.proc.stdin.close()
        code = self.proc.wait(timeout=30)
        self.proc.stdout.close()
        return code
