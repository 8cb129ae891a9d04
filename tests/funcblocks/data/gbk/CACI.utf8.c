/* CACI：圆面积的计算（整数），GBK 编码的库函数源文件 */
void CACI( WORD W , BIT B )
{
    W[1] = 3 * W[0] * W[0]; /* 面积 */
}
