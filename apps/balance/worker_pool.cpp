/*
 * Runs numbered jobs in forked children and reports on them from the parent. Each round of the
 * main loop forks children up to the limit, drains the progress bytes from one pipe they all write
 * to, then reaps those that ended. It stops once no job is left to start and no child still runs.
 */
#include "worker_pool.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

namespace {

std::string how_it_ended(int status) {
    if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return std::string("killed by signal ") + std::to_string(WTERMSIG(status)) + " (" +
               strsignal(WTERMSIG(status)) + ")";
    return "stopped";
}

}  // namespace

bool run_jobs(const WorkerPool& pool, int count) {
    int fds[2];
    if (::pipe(fds) != 0) {
        std::fprintf(stderr, "balance: cannot make a pipe: %s\n", std::strerror(errno));
        return false;
    }
    ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
    std::map<pid_t, int> running;
    int next = 0;
    bool all_ok = true;
    long ticks = 0;
    std::fflush(nullptr);  // nothing buffered may be written twice by the children

    while (next < count || !running.empty()) {
        // At least one child is allowed, as with 0 workers nothing would start and the outer loop
        // would never end.
        while (next < count && static_cast<int>(running.size()) < std::max(1, pool.workers)) {
            const pid_t pid = ::fork();
            if (pid < 0) {
                std::fprintf(stderr, "balance: cannot start a worker: %s\n", std::strerror(errno));
                all_ok = false;
                // Starts no further jobs, while the outer loop goes on until the children already
                // running are reaped.
                next = count;
                break;
            }
            if (pid == 0) {
                ::close(fds[0]);
                const int out = fds[1];
                auto tick = [out] {
                    const char b = 1;
                    while (::write(out, &b, 1) < 0 && errno == EINTR) {}
                };
                // Stays 1 when the job throws, so the parent counts it as failed.
                int status = 1;
                try {
                    status = pool.work(next, tick);
                } catch (const std::exception& e) {
                    std::fprintf(stderr, "balance: job %d failed: %s\n", next, e.what());
                }
                // _exit does not flush stdio, so the job's buffered output has to go out here.
                std::fflush(nullptr);
                ::_exit(status);
            }
            // Only the parent gets here, so the child saw `next` as its own index.
            running[pid] = next++;
        }
        pollfd p{fds[0], POLLIN, 0};
        // A child that ends writes nothing: a short wait sees short jobs end soon after.
        ::poll(&p, 1, 10);
        char buf[4096];
        // One byte is one tick: 3 waiting bytes add 3. The read end does not block, so an empty
        // pipe gives -1 and ends the loop.
        for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) ticks += n;
        if (pool.progress) pool.progress(ticks);
        for (;;) {
            int status = 0;
            const pid_t pid = ::waitpid(-1, &status, WNOHANG);
            // 0 means the children left are still running, -1 that there are none.
            if (pid <= 0) break;
            const auto it = running.find(pid);
            if (it == running.end()) continue;
            const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            all_ok = all_ok && ok;
            if (pool.done) pool.done(it->second, ok, how_it_ended(status));
            running.erase(it);
        }
    }
    ::close(fds[0]);
    ::close(fds[1]);
    return all_ok;
}
