/* The floor for grade_report's start-up: the same bytes, two write calls, nothing else. REMARK
   is the default grade's remark, from the remark table (bench/CMakeLists.txt). */
#include <unistd.h>

int main(void)
{
    static const char remark[] = REMARK "\n";
    static const char grade[] = "Your grade is D\n";
    if (write(1, remark, sizeof remark - 1) < 0 || write(1, grade, sizeof grade - 1) < 0) {
        return 1;
    }
    return 0;
}
