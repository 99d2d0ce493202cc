/*
 * Runs the progress functions against a pseudo-terminal and checks the bytes they draw and how
 * they take keys. The fixture puts the slave side in place of standard input and error, while the
 * tests read redraws and type through the master. The original streams are duplicated at
 * construction, before SetUp replaces them, and put back on destruction.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>

#include "support/recorders.h"
#include "vxtools/files/progress.h"

namespace {

// Puts the standard input and error streams on a pseudo-terminal of 50 columns.
class Terminal : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_master >= 0 && grantpt(m_master) == 0 && unlockpt(m_master) == 0);
    const winsize size{.ws_row = 24, .ws_col = 50};
    ioctl(m_master, TIOCSWINSZ, &size);
    const int slave = open(ptsname(m_master), O_RDWR | O_NOCTTY);
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDERR_FILENO);
    close(slave);
  }

  ~Terminal() override {
    dup2(m_input, STDIN_FILENO);
    dup2(m_errors, STDERR_FILENO);
    for (const int descriptor : {m_input, m_errors, m_master}) close(descriptor);
  }

  static bool BecomesReadable(int descriptor) {
    pollfd wanted{.fd = descriptor, .events = POLLIN};
    return poll(&wanted, 1, 20'000) == 1;
  }

  // One redraw.
  std::string Shown() const {
    std::string text;
    // Reads byte by byte so as to leave the next redraw unread, and gives up after 20 seconds of
    // silence.
    for (char c; !text.ends_with("\x1B[K") && BecomesReadable(m_master) && read(m_master, &c, 1) == 1;)
      text += c;
    return text;
  }

  void Type(std::string_view keys) const {
    ASSERT_EQ(write(m_master, keys.data(), keys.size()), std::ssize(keys));
    // Keys without a newline become readable only once the terminal has left line mode.
    ASSERT_TRUE(BecomesReadable(STDIN_FILENO));
  }

  static bool Echoes() {
    termios mode;
    return tcgetattr(STDIN_FILENO, &mode) == 0 && (mode.c_lflag & ECHO);
  }

  Support::FakeClock clock;

 private:
  const int m_master = posix_openpt(O_RDWR | O_NOCTTY);
  const int m_input = dup(STDIN_FILENO);
  const int m_errors = dup(STDERR_FILENO);
};

TEST_F(Terminal, TheBarIsOneLineThatIsRedrawnAndWiped) {
  SetWorkingClientTitleString("Caf\xE9\nledgers are being checked");
  DoWorking(nullptr, 5, 0, 0, kWorkingShowsAtOnce);
  // Bar, percentage and spaces take 33 columns and the title 16, which makes 49 of the 50.
  EXPECT_EQ(Shown(), "\r[.........................]   0% Caf\xC3\xA9 ledgers are\x1B[K");
  Percent(2, false);
  // 2 of 5 is 40%, so 10 of the 25 cells.
  EXPECT_EQ(Shown(), "\r[##########...............]  40% Caf\xC3\xA9 ledgers are\x1B[K");
  EXPECT_TRUE(Echoes());
  EndWorking();
  EXPECT_EQ(Shown(), "\r\x1B[K");
}

TEST_F(Terminal, EscAbortsButAnArrowKeyDoesNot) {
  DoWorking(nullptr, 5, 0, 0, kWorkingShowsAtOnce | kWorkingAbortable);
  EXPECT_FALSE(Echoes());
  // An arrow key begins with the same byte as Esc.
  Type("\x1B[A");
  clock.Advance(100);
  EXPECT_TRUE(Percent(1, false));
  Type("\x1B");
  clock.Advance(100);
  EXPECT_FALSE(Percent(1, false));
  EndWorking();
  EXPECT_TRUE(Echoes());
}

}  // namespace
