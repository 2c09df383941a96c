/*
 * Runs the program as a child process with its three standard streams on pipes and collects what
 * it prints and how it ends. The shorter overloads fill in defaults and pass on to the last one.
 * That one feeds all the input first, then gathers both outputs until they close or the time runs
 * out, and finally reaps the child.
 */
#include "harness/process_run.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// Reads whatever the pipe holds; false once the writer has closed it.
bool read_into(int fd, std::string& text) {
    char buffer[4096];
    ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0) text.append(buffer, static_cast<size_t>(got));
    // Zero bytes mean the end of the stream, while a read interrupted by a signal counts as still
    // open.
    return got > 0 || (got < 0 && errno == EINTR);
}

}  // namespace

ProcessResult run_morva(const std::vector<std::string>& arguments, const std::string& directory, int timeout_ms) {
    return run_morva(arguments, ProcessInput{directory, "", false, timeout_ms});
}

ProcessResult run_morva(const std::vector<std::string>& arguments, const ProcessInput& process) {
    return run_morva(arguments, process, "");
}

ProcessResult run_morva(const std::vector<std::string>& arguments, const ProcessInput& process,
                        const std::string& terminate_on_output) {
    const std::string& directory = process.directory;
    std::vector<char*> argv{const_cast<char*>(MORVA_BINARY)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    int input[2], output[2], errors[2];
    ProcessResult result;
    if (pipe(input) != 0 || pipe(output) != 0 || pipe(errors) != 0) return result;
    pid_t pid = fork();
    if (pid == 0) {
        // Exit codes 126 and 127 reach the caller as the status when the directory cannot be
        // entered or the program cannot be started.
        if (!directory.empty() && chdir(directory.c_str()) != 0) _exit(126);
        if (process.without_term) unsetenv("TERM");
        dup2(input[0], STDIN_FILENO);
        dup2(output[1], STDOUT_FILENO);
        dup2(errors[1], STDERR_FILENO);
        // If the child kept its copy of the input's write end, its own standard input would never
        // reach the end.
        for (int fd : {input[0], input[1], output[0], output[1], errors[0], errors[1]}) close(fd);
        execv(MORVA_BINARY, argv.data());
        _exit(127);
    }
    // The parent must drop its write ends too, or the output pipes would never report their end.
    for (int fd : {input[0], output[1], errors[1]}) close(fd);
    // Scripts are far below a pipe's capacity, so this never waits on the child.
    signal(SIGPIPE, SIG_IGN);
    for (std::size_t done = 0; done < process.input.size();) {
        ssize_t wrote = write(input[1], process.input.data() + done, process.input.size() - done);
        if (wrote <= 0) break;
        done += static_cast<std::size_t>(wrote);
    }
    // Closing the pipe is what tells the child that its input has ended.
    close(input[1]);

    pollfd readers[2] = {{output[0], POLLIN, 0}, {errors[0], POLLIN, 0}};
    std::string* texts[2] = {&result.output, &result.errors};
    int open_readers = 2;
    auto deadline = Clock::now() + std::chrono::milliseconds(process.timeout_ms);
    bool terminated = false;
    while (open_readers > 0 && Clock::now() < deadline) {
        // The whole output so far is searched, so a text split over two reads is still found. The
        // signal goes out once, and reading continues to catch what the child prints while ending.
        if (!terminated && !terminate_on_output.empty() && result.output.find(terminate_on_output) != std::string::npos) {
            kill(pid, SIGTERM);
            terminated = true;
        }
        if (poll(readers, 2, 10) <= 0) continue;
        for (int i = 0; i < 2; ++i) {
            if (readers[i].fd < 0 || !(readers[i].revents & (POLLIN | POLLHUP))) continue;
            if (!read_into(readers[i].fd, *texts[i])) {
                close(readers[i].fd);
                // poll skips negative descriptors, so one stream can end before the other.
                readers[i].fd = -1;
                --open_readers;
            }
        }
    }
    // A stream still open here means that time ran out.
    if (open_readers > 0) kill(pid, SIGKILL);
    for (const pollfd& reader : readers)
        if (reader.fd >= 0) close(reader.fd);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal gives 128 plus its number, so SIGTERM (15) gives 143.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}
