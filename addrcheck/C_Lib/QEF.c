void QEF(WORD W, BIT B) { (void)W; (void)B; }
