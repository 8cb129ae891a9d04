/* DDO: sorts values from largest to smallest.
 *
 * W points to consecutive 16-bit registers starting at the one CALLM names. B points to
 * consecutive bits starting at the one CALLM names; each reads and takes 0 or 1.
 *
 * W[0]        in       number of values n, 0 to 256
 * W[1..n]     in, out  the values (16-bit, signed), sorted in place, largest first
 * B[0]        out      1 when n is outside 0 to 256 (no value is touched); 0 otherwise
 *
 * Heap sort: at most about 2 * n * log2(n) comparisons, so the scan time stays bounded.
 */

static void DDO_sift(volatile short *a, int root, int n)
{
    short v = a[root];
    int child;

    while ((child = 2 * root + 1) < n) {
        if (child + 1 < n && a[child + 1] < a[child])
            child++;
        if (a[child] >= v)
            break;
        a[root] = a[child];
        root = child;
    }
    a[root] = v;
}

void DDO( WORD W , BIT B )
{
    volatile short *a = W + 1;
    short n = W[0];
    short t;
    int i;

    if (n < 0 || n > 256) {
        B[0] = 1;
        return;
    }
    for (i = n / 2 - 1; i >= 0; i--)
        DDO_sift(a, i, n);
    for (i = n - 1; i > 0; i--) {
        t = a[0];
        a[0] = a[i];
        a[i] = t;
        DDO_sift(a, 0, i);
    }
    B[0] = 0;
}
