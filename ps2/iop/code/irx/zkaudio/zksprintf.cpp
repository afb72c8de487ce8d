/*
 * Formats text for the IOP modules without the C library's formatter. The public functions all end
 * in Drive, which copies plain characters and hands each conversion to ZkSprintf_printf_format.
 * That function parses the conversion, takes its argument and describes the result as text plus
 * left and right padding in a ZkSprintfState, which Drive then writes out. Integers are turned
 * into digits by ZkSprintf_u32toa.
 */
#include "zksprintf.h"

#include "zkassert.h"

#include <cstddef>

namespace iop {

namespace {

constexpr const char* kLower = "0123456789abcdef";
constexpr const char* kUpper = "0123456789ABCDEF";
constexpr int kTempSize = 512;
// Longest text ZkSprintf_u32toa may build (32 binary digits and separators).
constexpr int kWorkChars = 48;

char s_temp[kTempSize];

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits are dropped once the value reaches 100000000, so the largest result is 999999999 and an
// int cannot overflow.
int Accumulate(int value, char digit) { return value < 100000000 ? value * 10 + (digit - '0') : value; }

// Room excludes the terminator, so the buffer needs room + 1 bytes. The result counts the
// characters written, not those the full text would need: "hello" with room 4 leaves "hell" and
// returns 4.
int Drive(char* buffer, size_t room, const char* format, va_list ap)
{
    if (ZK_IOP_CHECK(buffer && format, "INVALID POINTER"))
        return 0;
    va_list args;
    // The state holds a pointer to this copy, so arguments taken by one conversion stay consumed
    // for the next.
    va_copy(args, ap);
    size_t out = 0;
    bool full = false;
    auto put = [&](char c) {
        if (out < room)
            buffer[out++] = c;
        else
            full = true;
    };
    const char* f = format;
    while (*f && !full) {
        if (*f != '%') {
            put(*f++);
            continue;
        }
        if (f[1] == '%') {
            put('%');
            f += 2;
            continue;
        }
        if (f[1] == 0) { // a format that ends right after "%"
            put('%');
            break;
        }
        ZkSprintfState st;
        st.format = f + 1;
        st.args = &args;
        ZkSprintf_printf_format(&st);
        for (int i = 0; i < st.leftPadCount; i++)
            put(st.leftPadChar);
        for (int i = 0; i < st.textLength; i++)
            put(st.text[i]);
        for (int i = 0; i < st.rightPadCount; i++)
            put(st.rightPadChar);
        f = st.format;
    }
    buffer[out] = 0;
    va_end(args);
    return int(out);
}

} // namespace

int ZkSprintf_u32toa(uint32_t value, char* buffer, uint32_t base, const char* digits, int minimumDigits,
                     char separator)
{
    if (ZK_IOP_CHECK(buffer && digits && base >= 2 && base <= 16, "string problem")) {
        if (buffer)
            buffer[0] = 0;
        return 0;
    }
    if (minimumDigits < 1)
        minimumDigits = 1;
    char work[kWorkChars];
    int n = 0, count = 0;
    // Digits come out lowest first and are reversed below. With a comma, 1234567 is built as
    // "765,432,1" and becomes "1,234,567". The loop body runs at least once, so 0 gives "0", and
    // the bound keeps two places free because one pass can add a separator and a digit.
    do {
        if (separator && count && count % 3 == 0)
            work[n++] = separator;
        work[n++] = digits[value % base];
        value /= base;
        count++;
    } while ((value || count < minimumDigits) && n < kWorkChars - 2);
    ZK_IOP_CHECK(n > 0 && n <= 32, "string problem");
    for (int i = 0; i < n; i++)
        buffer[i] = work[n - 1 - i];
    buffer[n] = 0;
    return n;
}

void ZkSprintf_printf_format(ZkSprintfState* st)
{
    if (ZK_IOP_CHECK(st && st->format && st->args, "INVALID POINTER"))
        return;
    const char* start = st->format;
    const char* f = start;
    st->leftPadCount = st->rightPadCount = 0;
    st->leftPadChar = st->rightPadChar = ' ';
    st->text = st->scratch;
    st->textLength = 0;

    char flag = 0;
    if (*f == '+' || *f == ' ' || *f == '_' || *f == '-')
        flag = *f++;
    int width = 0;
    // The zero is only noted here; the digit loop then reads it as part of the width, so "%08x"
    // gives width 8 padded with zeros.
    if (*f == '0')
        st->leftPadChar = '0';
    while (IsDigit(*f))
        width = Accumulate(width, *f++);
    char separator = 0;
    if (*f == ',') {
        separator = ',';
        f++;
    }
    if (*f == '.') { // the precision is read and ignored
        f++;
        while (IsDigit(*f))
            f++;
    }
    if (*f == ',') {
        separator = ',';
        f++;
    }
    if (*f == 'l')
        f++;

    char* s = st->scratch;
    switch (*f) {
    case 'd':
    case 'i': {
        const int v = va_arg(*st->args, int);
        // Negating as unsigned also works for the lowest int: -2147483648 gives 2147483648.
        const uint32_t u = v < 0 ? 0u - uint32_t(v) : uint32_t(v);
        int k = 0;
        if (v < 0)
            s[k++] = '-';
        else if (flag == '+')
            s[k++] = '+';
        else if (flag == ' ' || flag == '_')
            s[k++] = ' ';
        st->textLength = k + ZkSprintf_u32toa(u, s + k, 10, kLower, 1, separator);
        break;
    }
    case 'u':
        st->textLength = ZkSprintf_u32toa(va_arg(*st->args, unsigned), s, 10, kLower, 1, separator);
        break;
    case 'x':
        st->textLength = ZkSprintf_u32toa(va_arg(*st->args, unsigned), s, 16, kLower, 1, 0);
        break;
    case 'X':
        st->textLength = ZkSprintf_u32toa(va_arg(*st->args, unsigned), s, 16, kUpper, 1, 0);
        break;
    case 'p':
        s[0] = '0';
        s[1] = 'x';
        // Eight digits at least, from the low 32 bits of the pointer: 0x1234 prints as
        // "0x00001234".
        st->textLength =
            2 + ZkSprintf_u32toa(uint32_t(reinterpret_cast<uintptr_t>(va_arg(*st->args, void*))), s + 2, 16,
                                 kUpper, 8, 0);
        break;
    case 'c':
        s[0] = char(va_arg(*st->args, int));
        st->textLength = 1;
        break;
    case 's': {
        const char* str = va_arg(*st->args, const char*);
        st->text = str ? str : "(NULL)";
        int n = 0;
        while (st->text[n])
            n++;
        st->textLength = n;
        break;
    }
    // Drive handles a plain "%%" itself, so from there this case is reached only with something in
    // between, as in "%5%".
    case '%':
        s[0] = '%';
        st->textLength = 1;
        break;
    case 'e':
    case 'E':
    case 'f':
    case 'F':
        (void)va_arg(*st->args, double); // consumed, so the arguments after it stay in place
        // Text length and padding are still zero, so the conversion prints nothing, whatever its
        // width.
        ZK_IOP_CHECK(false, "Floating point is not supported on IOP");
        st->format = f + 1;
        return;
    case 0: // the format ends inside the conversion: echo what there was
        // The text starts at the "%" just before start: "%5" gives a length of 2. Leaving format
        // on the terminator ends Drive's loop.
        st->text = start - 1;
        st->textLength = int(f - start) + 1;
        st->format = f;
        return;
    default: // an unknown conversion is copied with its "%" and flags
        st->text = start - 1;
        st->textLength = int(f - start) + 2;
        st->format = f + 1;
        return;
    }
    // Width is a minimum: 42 under "%5d" gets three spaces in front, while longer text is never
    // cut.
    if (st->textLength < width) {
        if (flag == '-')
            st->rightPadCount = width - st->textLength;
        else
            st->leftPadCount = width - st->textLength;
    }
    st->format = f + 1;
}

int ZkString_PrintfVAL(char* buffer, const char* format, va_list args)
{
    // No limit applies here, so the caller's buffer must hold the whole text and its terminator.
    return Drive(buffer, ~size_t(0), format, args);
}

int ZkString_Printf(char* buffer, const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    int n = Drive(buffer, ~size_t(0), format, ap);
    va_end(ap);
    return n;
}

int ZkString_PrintfVALMax(char* buffer, int max, const char* format, va_list args)
{
    // Max counts the terminator: 1 yields an empty string, while 0 or less leaves the buffer
    // unwritten.
    if (max <= 0)
        return 0;
    return Drive(buffer, size_t(max - 1), format, args);
}

int ZkString_PrintfMax(char* buffer, int max, const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    int n = ZkString_PrintfVALMax(buffer, max, format, ap);
    va_end(ap);
    return n;
}

// Every call writes the same static buffer, so a result lasts only until the next call and is cut
// at 511 characters.
char* ZkString_TempPrintf(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    ZkString_PrintfVALMax(s_temp, kTempSize, format, ap);
    va_end(ap);
    return s_temp;
}

} // namespace iop
