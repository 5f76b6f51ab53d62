// A stand-in for the real tool in tests: does what its arguments say, in order.
//   --out TEXT      write TEXT and a line break to standard output
//   --err TEXT      write TEXT and a line break to standard error
//   --hex HEX       write raw bytes to standard output
//   --lines N       write N lines of 79 characters and a line break
//   --numbered N    write the lines "line 1" to "line N"
//   --bytes N       write N characters "x" without a line break
//   --sleep MS      sleep
//   --wait-for FILE wait until FILE exists (a test's signal to go on; 60 s at most)
//   --stdin         read standard input to its end, then say how many bytes came
//   --args          write each further argument on a line of its own, then stop
//   --dump FILE     write each further argument to FILE, each followed by a zero
//                   byte, reading "-@ ARGFILE" as ExifTool does; then stop
//   --ignore-term   ignore the terminate signal
//   --ignore-int    ignore the interrupt signal (Ctrl+C)
//   --child         start a child that holds standard output open and sleeps
//   --forever       sleep until ended
//   --stamp         write "stamp" and the monotonic clock in nanoseconds
//   --progress K/N MS  name files 1 to K of N on standard error as ExifTool's
//                   -progress switch does ("======== photo 1.jpg [1/N]"), MS apart
//   --file I/N      name file I of N on standard error as --progress does
//   --exit N        end with exit code N
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <unistd.h>

#include <QFile>

#include "exec/ArgumentFile.h"

static void Write(FILE* f, const std::string& s) {
  fwrite(s.data(), 1, s.size(), f);
  fflush(f);
}

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const std::string next = i + 1 < argc ? argv[i + 1] : "";
    if (a == "--out") {
      Write(stdout, next + "\n"), ++i;
    } else if (a == "--err") {
      Write(stderr, next + "\n"), ++i;
    } else if (a == "--hex") {
      std::string bytes;
      for (size_t k = 0; k + 1 < next.size(); k += 2) bytes += static_cast<char>(std::stoi(next.substr(k, 2), nullptr, 16));
      Write(stdout, bytes), ++i;
    } else if (a == "--lines") {
      const long n = std::atol(next.c_str());
      std::string line(79, 'x');
      line += '\n';
      std::string block;
      for (int k = 0; k < 1000; ++k) block += line;
      long done = 0;
      for (; done + 1000 <= n; done += 1000) fwrite(block.data(), 1, block.size(), stdout);
      for (; done < n; ++done) fwrite(line.data(), 1, line.size(), stdout);
      fflush(stdout), ++i;
    } else if (a == "--numbered") {
      const long n = std::atol(next.c_str());
      std::string block;
      for (long k = 1; k <= n; ++k) {
        block += "line " + std::to_string(k) + "\n";
        if (block.size() > 60000 || k == n) fwrite(block.data(), 1, block.size(), stdout), block.clear();
      }
      fflush(stdout), ++i;
    } else if (a == "--bytes") {
      long n = std::atol(next.c_str());
      const std::string block(65536, 'x');
      for (; n > 0; n -= static_cast<long>(block.size()))
        fwrite(block.data(), 1, std::min<size_t>(block.size(), static_cast<size_t>(n)), stdout);
      fflush(stdout), ++i;
    } else if (a == "--sleep") {
      std::this_thread::sleep_for(std::chrono::milliseconds(std::atol(next.c_str()))), ++i;
    } else if (a == "--wait-for") {
      for (int n = 0; n < 6000 && access(next.c_str(), F_OK) != 0; ++n)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      ++i;
    } else if (a == "--stdin") {
      size_t total = 0;
      char buf[4096];
      size_t n;
      while ((n = fread(buf, 1, sizeof buf, stdin)) > 0) total += n;
      Write(stdout, "stdin " + std::to_string(total) + "\n");
    } else if (a == "--args") {
      for (int k = i + 1; k < argc; ++k) Write(stdout, std::string("[") + argv[k] + "]\n");
      return 0;
    } else if (a == "--dump") {
      QByteArray out;
      for (int k = i + 2; k < argc; ++k) {
        if (std::strcmp(argv[k], "-@") == 0 && k + 1 < argc) {
          QFile file(QString::fromLocal8Bit(argv[++k]));
          if (!file.open(QIODevice::ReadOnly)) return 2;
          for (const QByteArray& arg : corvane::DecodeArgumentFile(file.readAll())) out += arg + '\0';
        } else {
          out += QByteArray(argv[k]) + '\0';
        }
      }
      FILE* f = std::fopen(next.c_str(), "wb");
      if (!f) return 2;
      std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), f);
      std::fclose(f);
      return 0;
    } else if (a == "--ignore-term") {
      std::signal(SIGTERM, SIG_IGN);
    } else if (a == "--ignore-int") {
      std::signal(SIGINT, SIG_IGN);
    } else if (a == "--child") {
      if (fork() == 0) {
        for (;;) pause();
      }
    } else if (a == "--forever") {
      for (;;) pause();
    } else if (a == "--stamp") {
      const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                          std::chrono::steady_clock::now().time_since_epoch()).count();
      Write(stdout, "stamp " + std::to_string(ns) + "\n");
    } else if (a == "--progress") {
      const long k = std::atol(next.c_str());
      const long n = std::atol(next.substr(next.find('/') + 1).c_str());
      const long ms = i + 2 < argc ? std::atol(argv[i + 2]) : 0;
      for (long f = 1; f <= k; ++f) {
        if (f > 1) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        Write(stderr, "======== photo " + std::to_string(f) + ".jpg [" + std::to_string(f) + "/" + std::to_string(n) + "]\n");
      }
      i += 2;
    } else if (a == "--file") {
      Write(stderr, "======== photo " + next.substr(0, next.find('/')) + ".jpg [" + next + "]\n"), ++i;
    } else if (a == "--exit") {
      return std::atoi(next.c_str());
    }
  }
  return 0;
}
