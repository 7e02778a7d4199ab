#pragma once
// ddecmd's --help text: usage, options, exit statuses and examples.

#include <string_view>

namespace core::ddecmd {

inline constexpr std::string_view kHelpText =
    R"(usage: ddecmd SERVICE TOPIC request ITEM
       ddecmd SERVICE TOPIC poke ITEM DATA
       ddecmd SERVICE TOPIC execute COMMAND
       ddecmd SERVICE TOPIC advise ITEM [ITEM...] [--count N] [--duration MS] [--warm]
       ddecmd services [SERVICE [TOPIC]]
       ddecmd serve SERVICE TOPIC [ITEM[=VALUE]...] [serve options]
       ddecmd monitor [monitor options]
       ddecmd --help | --version

A DDE client for scripts: one transaction per run, exact bytes both ways.

DATA and COMMAND are the argument itself, @PATH for the bytes of a file, or
- for standard input.  Options may stand anywhere; -- ends them, and what
follows is taken literally (data that begins with - or @).

Options:
  --format F       text (CF_TEXT, the default), unicode (CF_UNICODETEXT:
                   converted from and to the ANSI code page; an argument is
                   taken from the wide command line), a clipboard format
                   NUMBER or a registered format NAME (raw bytes).  Not for
                   execute: the DDEML converts its text itself.
  --timeout MS     time-out of each transaction (default 2000); raise it for
                   large data (a 16 MB poke may take a server seconds)
  --wait MS        retry the connection until the server answers or MS pass
                   (with --verbose, a line says when it begins to wait)
  --no-terminator  poke or execute the bytes alone; by default a text or
                   unicode poke ends with its zero, and a command with a
                   zero byte
  --strip          drop a trailing zero (byte, or unicode character) from
                   replies
  --raw            write a reply's bytes as they came (the default to a file
                   or pipe)
  --show           write a reply escaped on one line: \\ \0 \r \n \t and
                   \xNN for other bytes outside printable ASCII (the default
                   to a console)
  --hex            write a reply as a hex dump with offsets
  --verbose        the format, size and time taken, on standard error;
                   advise: a line as each loop starts to run
  --count N        advise: end after N updates in all
  --duration MS    advise: end after MS milliseconds
  --warm           advise: a warm link (notices without data)
  --lines          advise: each update as the line serve reads, ITEM VALUE
                   escaped (in text, the text up to its first zero byte),
                   so that ddecmd A T advise X --lines | ddecmd serve B T X
                   relays item X of A as an item of B

advise opens one loop per item and prints each update as a line: seconds
since the start, item, size and escaped bytes (with --raw, one item's bytes
alone).  It ends on Ctrl+C or Ctrl+Break, after --count or --duration,
stopping its loops (within a second, however fast updates come), and
exits 2 if the server goes away.

services prints each SERVICE|TOPIC pair that answers, one a line, the names
escaped as --show escapes bytes and a | inside a name as \x7c.  Without
both names it lists every server that answers a wildcard conversation;
servers that refuse those (Zumbrel and Wine's shell, for two) are not
listed.  With both, it checks that pair and exits 2 if nobody answers.

serve makes the script a DDE server of SERVICE|TOPIC (and the System
topic: Topics, SysItems, Formats) until Ctrl+C, or the end of standard
input with --exit-on-eof.  Each ITEM holds a value: VALUE, @PATH for a
file's bytes, or empty.  Requests and advise loops in text and unicode
get the value and one zero byte; other formats are refused.  Standard
input sets values, one line each, ITEM VALUE in the escapes of --show
(\\ \0 \r \n \t \xNN), at most 67109885 bytes a line (any 16 MiB
value); each change feeds the item's advise loops at once.  Standard
output gets one line per event: poke ITEM VALUE, execute COMMAND, connect
TOPIC, disconnect, advise-start ITEM FORMAT, advise-stop ITEM.
  --any-item       every item exists, empty until set
  --no-terminator  text values go out without their zero byte
  --format F       one more format (NUMBER or NAME) served as raw bytes
  --read-only      refuse pokes (else a poke sets the item and feeds its
                   other loops)
  --no-execute     refuse executes
  --exit-on-eof    end (status 0) once standard input ends
  --force          serve even when SERVICE|TOPIC answers already
  --verbose        events with seconds since serving began, and a line
                   on standard error once it serves

monitor prints one line per DDE message between the desktop's programs
until Ctrl+C: time, posted or sent, the message, sender and receiver
(PROGRAM:PID:WINDOW), the conversation's number, item, format, flags,
size and CRC-32 of the whole data, and its first bytes escaped as --show
escapes them.  A broadcast INITIATE is one line with reached=N windows.
It needs its hook DLL beside ddecmd.exe.  By default it watches the
threads that use the DDE library (found at start, or when they make a
DDE window); a program that speaks DDE without the library is seen only
with --global, which costs every program on the desktop on every message.
  --data N         keep the first N bytes of each message (default 64, at
                   most 1048576)
  --hex            the kept bytes as a hex dump below each line
  --global         watch every thread of the desktop
  --service S, --topic T
                   only conversations on S, T (whose connection the
                   monitor saw)
  --item I         only messages that name item I
  --pid P          only messages that process P sends or receives
  --duration MS    end after MS milliseconds
  --record-nothing set the hooks but write no record: what the hooks
                   alone cost the watched programs
  --verbose        say when it watches, and a summary at the end
                   (conversations, messages by kind, bytes, records lost),
                   on standard error

Exit statuses:
  0   done
  1   refused or not processed by the server
  2   no conversation: no server answers, or it went away
  3   timed out
  4   busy (DMLERR_BUSY, or DDE_FBUSY in the result word)
  5   other DDE error, or the output could not be written
  6   serve: SERVICE|TOPIC is served already
  64  bad arguments
  130 interrupted (Ctrl+C, Ctrl+Break) before it was done: while --wait
      retried, before advise's loops ran, when the transaction under way
      failed, or before serve served; a running advise watch or a serving
      serve ends on it with 0

Examples:
  ddecmd MyServer MyTopic request MyRequest
  ddecmd MyServer MyTopic poke MyPoke "new text"
  ddecmd MyServer MyTopic poke MyPoke @big.txt --timeout 30000
  ddecmd MyServer MyTopic execute MAX
  ddecmd MyServer MyTopic advise MyAdvise --count 3
  ddecmd MyServer MyTopic request MyRequest --hex
  ddecmd --wait 10000 services MyServer MyTopic
  producer | ddecmd serve Feed Prices Price=0 Table
  ddecmd serve MyServer MyTopic MyRequest=canned MyPoke MyAdvise
  ddecmd monitor --service MyServer --data 256 > conversation.txt
)";

}  // namespace core::ddecmd
